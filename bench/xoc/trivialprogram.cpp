// The floor of a small header's run: a C++ program that starts, touches the
// standard library once and ends, built like xocwin's own program would be
// by default.
#include <string>

int main(int argc, char **argv)
{
    const std::string name = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    return name.empty() ? 1 : 0;
}
