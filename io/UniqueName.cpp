/*
 * Builds hidden names beside path and passes them to make until one is not already taken. The
 * answer comes from make's result and errno, so make must fail with EEXIST for a taken name.
 */
#include "io/UniqueName.h"

#include <cerrno>
#include <random>

#include "io/WriteTarget.h"

namespace {

constexpr int kAttempts = 100;
// Keeps the hidden name within the system's 255-byte limit for one part of a name.
constexpr std::size_t kKeptNameBytes = 200;

std::string RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    // Both bounds are inclusive and sizeof counts the closing NUL: 63 - 2 = 61, the last of 62
    // characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix)
        c = kLetters[pick(engine)];
    return suffix;
}

} // namespace

int WithUniqueName(const std::string& path, const std::function<int(const std::string&)>& make, std::string& name)
{
    const std::string folder = FolderOf(path);
    const std::string stem =
        (folder == "/" ? folder : folder + "/") + "." + LastPartOf(path).substr(0, kKeptNameBytes) + ".";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = stem + RandomSuffix();
        const int result = make(name);
        // Other errors return at once with errno intact, and name still holds the failed try.
        if (result >= 0 || errno != EEXIST)
            return result;
    }
    return -1;
}
