// Bayi: the program entry. Wiring only.
#include "frame/Startup.h"

int main(int argc, char** argv)
{
    return shell::runProgram(argc, argv);
}
