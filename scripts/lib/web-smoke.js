// The browser smoke test: headless Chromium (through its DevTools protocol) opens the web build from a
// local server, starts a 4 x 4 puzzle given in the page's address, places some pieces and goes back to
// the menu; then the page is loaded again and the continued game needs only the remaining pieces, to
// the win. The saved game crossing the reload is the IndexedDB data folder at work.
//   node web-smoke.js CHROMIUM PAGE-URL PICTURE-ID SCREENSHOT-DIR
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const WebSocket = require("ws");

const [chromium, pageUrl, pictureId, shotsDir] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "jigsaw-chromium-"));
let browser;

function fail(message) {
  console.error("web smoke: FAILED: " + message);
  finish(1);
}

function finish(code) {
  if (browser) browser.kill("SIGKILL");
  setTimeout(() => {
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { /* left in /tmp */ }
    process.exit(code);
  }, 300);
}

// Whether a PNG holds more than a flat colour: the variety of its (filtered) pixel bytes.
function looksDrawn(png) {
  const chunks = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    if (png.toString("ascii", at + 4, at + 8) === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const seen = new Set();
  for (let i = 0; i < raw.length; i += 97) seen.add(raw[i]);
  return seen.size > 64;
}

function start() {
  browser = spawn(chromium, [
    "--headless=new", "--no-sandbox", "--no-first-run", "--mute-audio", "--remote-debugging-port=0",
    "--user-data-dir=" + profile, "--window-size=540,960", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "about:blank",
  ], { stdio: ["ignore", "ignore", "pipe"] });
  let errors = "";
  browser.stderr.on("data", (data) => {
    errors += data;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(errors);
    if (m && !start.connected) {
      start.connected = true;
      run(m[1]).catch((e) => fail(e.message));
    }
  });
  browser.on("exit", (code) => { if (!start.connected) fail("chromium exited (" + code + "): " + errors.slice(-500)); });
}

async function run(endpoint) {
  const ws = new WebSocket(endpoint, { perMessageDeflate: false });
  await new Promise((resolve, reject) => { ws.on("open", resolve); ws.on("error", reject); });
  let nextId = 1;
  const pending = new Map();
  let log = [];
  let waiter = null;
  ws.on("message", (text) => {
    const message = JSON.parse(text);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    } else if (message.method === "Runtime.consoleAPICalled") {
      const line = message.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
      log.push(line);
      if (waiter) waiter();
    } else if (message.method === "Runtime.exceptionThrown") {
      log.push("exception: " + JSON.stringify(message.params.exceptionDetails.exception?.description ?? ""));
      if (waiter) waiter();
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params, sessionId }));
  });
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);
  await page("Runtime.enable");
  await page("Page.enable");

  // Waits until a console line matches, a line shows a failed script, or the time is up.
  process.on("exit", () => {
    fs.mkdirSync(shotsDir, { recursive: true });
    fs.writeFileSync(path.join(shotsDir, `console-${visit}.txt`), log.join("\n") + "\n");
  });
  const waitFor = (pattern, seconds) => new Promise((resolve, reject) => {
    const check = () => {
      const bad = log.find((l) => /script .*(failed|error)|exception:|Aborted/i.test(l));
      if (bad) { waiter = null; clearTimeout(timer); reject(new Error("the page reported: " + bad)); return; }
      if (log.some((l) => pattern.test(l))) { waiter = null; clearTimeout(timer); resolve(); }
    };
    const timer = setTimeout(() => { waiter = null; reject(new Error(`no "${pattern.source}" within ${seconds} s; console:\n` + log.slice(-30).join("\n"))); }, seconds * 1000);
    waiter = check;
    check();
  });
  let visit = 0;
  const open = async (args, script) => {
    // Each visit's console goes to a file beside the screenshots.
    if (visit > 0) fs.writeFileSync(path.join(shotsDir, `console-${visit}.txt`), log.join("\n") + "\n");
    visit++;
    log = [];
    const query = new URLSearchParams({ ...args, script: script.join(";") });
    const started = Date.now();
    await page("Page.navigate", { url: pageUrl + "?" + query.toString().replace(/continue=(&|$)/, "continue$1") });
    return started;
  };
  const screenshot = async (name) => {
    const { data } = await page("Page.captureScreenshot", { format: "png" });
    const png = Buffer.from(data, "base64");
    fs.mkdirSync(shotsDir, { recursive: true });
    fs.writeFileSync(path.join(shotsDir, name), png);
    return png;
  };

  const play = { play: pictureId, pieces: "4", mode: "heap" };
  // The script's own timing (real time in a browser): six pieces placed, back to the menu.
  const started = await open(play, ["wait 3", "expect-scene PuzzleScene", "solve 6", "wait 3", "key back", "wait 2",
                                    "expect-scene MainScene"]);
  await waitFor(/GameController: .* with 16 pieces, 16 away from home/, 60);
  console.log(`web smoke: the puzzle is on screen ${((Date.now() - started) / 1000).toFixed(1)} s after the page was opened`);
  await new Promise((r) => setTimeout(r, 16000));
  const menu = await screenshot("menu.png");
  if (!looksDrawn(menu)) throw new Error("the menu screenshot is blank (" + shotsDir + "/menu.png)");
  if (log.some((l) => /assembled/.test(l))) throw new Error("the first visit already won the puzzle");

  await open({ ...play, continue: "" }, ["wait 3", "expect-scene PuzzleScene", "solve 10", "wait 1"]);
  await waitFor(/with 16 pieces, 10 away from home/, 60);
  await waitFor(new RegExp(`Puzzle_${pictureId.replace(/[.]/g, "\\.")}_4x4 assembled`), 60);
  await new Promise((r) => setTimeout(r, 1500));
  await screenshot("win.png");
  console.log("web smoke: 1 passed, 0 failed (menu drawn, the saved game came back after the reload and was won)");
  ws.close();
  finish(0);
}

setTimeout(() => fail("the test took longer than 4 minutes"), 240000);
start();
