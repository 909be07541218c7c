#pragma once
// The version record: file and product version 1.0.0.1.

namespace Version {

constexpr int kFileVersion[4] = {1, 0, 0, 1}; // file and product version alike

} // namespace Version
