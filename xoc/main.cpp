/*
 * Hands the command line to runXocwin and exits with its result.
 */
#include "xoc/compilerdriver.h"

int main(int argc, char **argv)
{
    return xoc::runXocwin(argc, argv);
}
