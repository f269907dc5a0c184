/*
 * Turns the program's arguments into one CommandLine and acts on it. parseCommandLine reads them
 * in order and stops at the first help or version flag or the first problem. answerCommandLine
 * prints help, the version or a refusal and gives the exit code, or gives -1 with the archive to
 * import when the game should start.
 */
#include "app/CommandLine.h"

#include <iostream>

namespace wirl {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool optionsEnd = false;
    // Marks the result Refused with the reason and returns a copy, so each check below can end
    // parsing with `return refuse(...)`.
    auto refuse = [&cl](std::string why) {
        cl.action = CommandLine::Action::Refused;
        cl.error = std::move(why);
        return cl;
    };
    for (const std::string& arg : args) {
        // After "--" every argument is a file name, even one starting with a dash; a second "--"
        // is then a file name too.
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && (arg == "--help" || arg == "-h")) {
            cl.action = CommandLine::Action::Help;
            return cl;
        }
        if (!optionsEnd && (arg == "--version" || arg == "-V")) {
            cl.action = CommandLine::Action::Version;
            return cl;
        }
        // A lone "-" is not taken for an option and goes on as a file name.
        if (!optionsEnd && arg.size() > 1 && arg.front() == '-')
            return refuse("unknown option \"" + arg + "\"");
        // Parsing stops at the first problem: "a b --help" is refused at "b", while "a --help"
        // still asks for help.
        if (!cl.archive.empty()) return refuse("only one playlist archive can be imported at a time");
        if (arg.empty()) return refuse("an empty file name");
        cl.archive = arg;
    }
    return cl;
}

std::string usageText() {
    return "Usage: wirl [FILE.wirl.zip]\n"
           "       wirl --help | --version\n"
           "\n"
           "Starts the puzzle game. With a playlist archive, imports it into the\n"
           "custom playlists at start and opens it.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n";
}

std::string versionText() {
#ifdef WIRL_VERSION
    return std::string("wirl ") + WIRL_VERSION + "\n";
#else
    return "wirl\n";
#endif
}

int answerCommandLine(int argc, char** argv, std::filesystem::path& archive) {
    std::vector<std::string> args;
    // argv[0] is the program's name and is skipped.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const CommandLine cl = parseCommandLine(args);
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::cout << usageText() << std::flush;
        return 0;
    case CommandLine::Action::Version:
        std::cout << versionText() << std::flush;
        return 0;
    case CommandLine::Action::Refused:
        std::cerr << "wirl: " << cl.error << "\n" << usageText() << std::flush;
        return cl.exitCode();
    case CommandLine::Action::Play:
        break;
    }
    archive = cl.archive;
    // exitCode gives only 0 or 2, so -1 cannot be mistaken for an exit code.
    return -1;
}

} // namespace wirl
