// jigsaw-content: the content tool of the game.
//   jigsaw-content generate OUT [--size N] [--count N] [--jobs N] [--only TEXT] [--photo-root DIR]
//                           [--depfile FILE --depfile-target T] [--detail-report]
//   jigsaw-content host DIR OUT [--jobs N]
//   jigsaw-content strings SHEETS OUT
//   jigsaw-content icon OUT [--name NAME]
#include <CLI/CLI.hpp>
#include <SDL_image.h>
#include <fmt/core.h>

#include <exception>
#include <filesystem>

#include "tools/ContentGenerator.h"
#include "tools/host/HostBuilder.h"
#include "tools/icon/IconPainter.h"

// Declares four subcommands, parses the arguments into their variables, then runs the chosen one.
// Exit code 1 stands for an exception or a host without pictures; otherwise the code is 0 or
// whatever the ContentGenerator call returned.
int main(int argc, char** argv) {
    using namespace jigsaw::tools;
    CLI::App app{"Generates the game's pictures, sounds and bundled host, or builds a host from your own pictures"};
    // Exactly one subcommand must be given, so at most one of the branches after parsing runs.
    app.require_subcommand(1);

    // CLI11 keeps references to the fields bound below and fills them during parsing, so the
    // options object must outlive the parse. A field whose option is not given keeps the default
    // from its struct.
    ContentGenerator::Options generate;
    auto* gen = app.add_subcommand("generate", "paint every picture, sound and catalogue into OUT");
    gen->add_option("OUT", generate.out, "output folder")->required();
    gen->add_option("--size", generate.size, "side of the full-size pictures (multiple of 4)");
    gen->add_option("--count", generate.count, "only the first N pictures (0 = all)");
    gen->add_option("--jobs", generate.jobs, "worker threads (0 = automatic)");
    gen->add_option("--only", generate.only, "only pictures whose id contains this text");
    gen->add_flag("--quiet", generate.quiet, "no summary line");
    gen->add_flag("--inspect", generate.inspect, "also write OUT/inspect/<id>.png for reviewing the pictures");
    gen->add_option("--photo-root", generate.photoRoot, "where the photo packages are installed (default /)");
    gen->add_option("--depfile", generate.depfile, "write the files read (photos, licences) to this dependency file");
    gen->add_option("--depfile-target", generate.depfileTarget, "the target the dependency file names");
    gen->add_flag("--detail-report", generate.detailReport, "print the detail measure of every picture");

    HostBuilder::Options host;
    auto* hostCmd = app.add_subcommand("host", "turn a folder of JPEG and PNG pictures into a picture host");
    hostCmd->add_option("DIR", host.source, "folder of pictures")->required();
    hostCmd->add_option("OUT", host.out, "output host folder")->required();
    hostCmd->add_option("--jobs", host.jobs, "worker threads (0 = automatic)");
    hostCmd->add_flag("--quiet", host.quiet, "no messages");

    // Declared at function level and not inside a block, because parsing writes to them later and
    // the dispatch reads them after that.
    std::filesystem::path sheets, stringsOut;
    auto* stringsCmd = app.add_subcommand("strings", "write the string tables of every language from the text sheets");
    stringsCmd->add_option("SHEETS", sheets, "folder of .tsv text sheets")->required();
    stringsCmd->add_option("OUT", stringsOut, "output folder of <language>.json")->required();

    std::filesystem::path iconOut;
    // Set before the option is added, since capture_default_str copies the current value into the
    // help text.
    std::string iconName = "jigsaw";
    auto* iconCmd = app.add_subcommand("icon", "paint the application icon into OUT/hicolor (PNG at each size and SVG)");
    iconCmd->add_option("OUT", iconOut, "output folder")->required();
    iconCmd->add_option("--name", iconName, "file name of the icon, without extension")->capture_default_str();

    // The macro returns from main on a parse error or after printing help, so neither case reaches
    // the image library set-up.
    CLI11_PARSE(app, argc, argv);
    // Initialised once before any worker starts: the codecs keep global state.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int code = 0;
    try {
        // A subcommand converts to true when it was the one given on the command line.
        if (*gen) code = ContentGenerator::Run(generate);
        if (*stringsCmd) code = ContentGenerator::WriteStrings(sheets, stringsOut);
        if (*iconCmd) IconPainter::WriteTheme(iconOut, iconName);
        if (*hostCmd) {
            const auto result = HostBuilder::Run(host);
            // A run that yields no picture ids counts as a failure, so that a calling script
            // notices an empty host.
            code = result.ids.empty() ? 1 : 0;
        }
    } catch (const std::exception& e) {
        // Exceptions from the chosen command end here as one line on stderr, which keeps them
        // apart from normal output and lets the clean-up below still run.
        fmt::print(stderr, "jigsaw-content: {}\n", e.what());
        code = 1;
    }
    // Must stay after the commands, which may still be using the codecs, and is reached on success
    // and after a caught exception alike.
    IMG_Quit();
    return code;
}
