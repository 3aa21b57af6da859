// loadgen-spins: the game server's load and crash-check tool (loopback only, bounded in count
// and time). See LoadCommands.h for the commands.
#include <iostream>
#include <string>

#include "LoadCommands.h"

// Turns the command line into a command name and a map of options, passes the map to the matching
// function and exits with what it returns. Status 2 means a bad command line, 1 that a command
// threw.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: loadgen-spins prepare|run|stall|verify|disk|floor|history-player|history-fill|history-read|pg-baseline --option value ...\n";
        return 2;
    }
    std::string command = argv[1];
    loadgen::Args args;
    // Options come in pairs: "--users 50" stores "50" under "users". The i + 1 test keeps the
    // value's index inside argv.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        // Searching back from position 0 can match only at the start, so this tests the prefix.
        if (key.rfind("--", 0) != 0) {
            std::cerr << "loadgen-spins: expected an option, got " << key << "\n";
            return 2;
        }
        args[key.substr(2)] = argv[i + 1];
    }
    // Floor, for one, throws when a player is absent; the catch turns that into a message and
    // status 1.
    try {
        if (command == "prepare") return loadgen::Prepare(args);
        if (command == "run") return loadgen::Run(args);
        if (command == "stall") return loadgen::Stall(args);
        if (command == "verify") return loadgen::Verify(args);
        if (command == "disk") return loadgen::Disk(args);
        if (command == "floor") return loadgen::Floor(args);
        if (command == "pg-baseline") return loadgen::PgBaseline(args);
        if (command == "history-player") return loadgen::HistoryPlayer(args);
        if (command == "history-fill") return loadgen::HistoryFill(args);
        if (command == "history-read") return loadgen::HistoryRead(args);
    } catch (const std::exception& error) {
        std::cerr << "loadgen-spins " << command << ": " << error.what() << "\n";
        return 1;
    }
    // Reached only when no name matched, as each match returns.
    std::cerr << "loadgen-spins: unknown command " << command << "\n";
    return 2;
}
