#ifndef ZTTEST_CURRENTDIR_H
#define ZTTEST_CURRENTDIR_H

#include <string>

namespace zttest {

// The current directory of a test that works inside a folder of its own:
// enter() makes the folder current, leave() (or the destructor) makes the
// one before current again. Descriptions and packets are found below the
// current directory, so loader and tool fixtures hold one.
class CurrentDirectory
{
public:
    CurrentDirectory() = default;
    ~CurrentDirectory() { leave(); }
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

    // Throws std::runtime_error, naming the folder, when it cannot be
    // entered or the current one cannot be told.
    void enter(const std::string &path);
    // False when the folder before could not be entered again; true when
    // there is nothing to leave.
    bool leave();
    // The folder enter() left, "" when not inside one.
    const std::string &previous() const { return m_previous; }

private:
    std::string m_previous;
};

} // namespace zttest

#endif
