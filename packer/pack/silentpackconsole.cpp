#include "packer/pack/silentpackconsole.h"

namespace ZT {

void CSilentPackConsole::out(const std::string &) {}

void CSilentPackConsole::err(const std::string &) {}

} // namespace ZT
