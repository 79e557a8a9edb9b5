#include "xoc/compilerdriver.h"
#include "xoc/headerfile.h"

int main(int argc, char **argv)
{
    xoc::backHeapWithHugePages();
    return xoc::runXocwin(argc, argv);
}
