#include "LevelTool.h"
#include "base/Log.h"

#include <iostream>

int main(int argc, char** argv) {
    // Standard output carries the JSON alone; the game's log goes to stderr.
    wirl::setLogStream(&std::cerr);
    std::vector<std::string> args(argv + 1, argv + argc);
    return wirl::leveltool::run(args, std::cout, std::cerr);
}
