/*
 * A non-negative code from the command line ends the program; otherwise the game runs.
 */
#include "app/CommandLine.h"
#include "app/StartUp.h"

int main(int argc, char** argv) {
    std::filesystem::path archive;
    if (const int code = wirl::answerCommandLine(argc, argv, archive); code >= 0) return code;
    return wirl::runGame(archive);
}
