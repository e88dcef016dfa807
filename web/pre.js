// Runs before the game's main(): the data folder on IndexedDB, and the game's arguments from the page's
// address. Every query parameter becomes an option (?lang=de -> --lang de, ?dev -> --dev); "script"
// holds script commands separated by ";" (?script=wait 2;tap-ui PlayButton), written to a file.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  // The worker threads load this file too; the page's setup is the main thread's.
  if (typeof window === "undefined") return;
  var params = new URLSearchParams(location.search);
  var host = new URL("host", location.href).href;
  var args = ["--host", host, "--remote-config", host + "/remote-config.json"];
  params.forEach(function (value, key) {
    if (key === "script") return;
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  var script = params.get("script");
  if (script) args.push("--script", "/tmp/url.script");
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (script) FS.writeFile("/tmp/url.script", script.split(";").join("\n") + "\n");
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    // main() starts once the saved data has been read back.
    addRunDependency("jigsaw-data");
    FS.syncfs(true, function (error) {
      if (error) console.error("jigsaw: the saved data could not be read from IndexedDB: " + error);
      Module.jigsawDataReady = true;
      removeRunDependency("jigsaw-data");
    });
  });
  // Whatever the last frames wrote goes to IndexedDB when the page goes away.
  addEventListener("pagehide", function () {
    if (Module.jigsawDataReady) FS.syncfs(false, function () {});
  });
})();
