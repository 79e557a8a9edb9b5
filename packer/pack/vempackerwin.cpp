/*
 * Passes the command line to runVemPacker and returns its status.
 */
#include "packer/pack/packerprogram.h"

int main(int argc, char **argv)
{
    return ZT::runVemPacker(argc, argv);
}
