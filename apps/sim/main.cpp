/*
 * Parses the command line and returns RunSim's exit code; arguments that fail to parse end with 2,
 * help with 0.
 */
#include <iostream>

#include "Sim.h"
#include "SimOptions.h"

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!SimOptions::Parse(argc, argv, options, error)) {
        std::cerr << "sabre-sim: " << error << "\n";
        return 2;
    }
    options.program = argv[0];
    if (options.help) {
        std::cout << SimOptions::Usage();
        return 0;
    }
    return RunSim(options, std::cout, std::cerr);
}
