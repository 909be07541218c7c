#pragma once
// Hidden names beside a file that no other file has, for temporary files and backups.

#include <functional>
#include <string>

// Tries make(name) with fresh names "<folder>/.<last part of path>.<random>" while it fails with
// EEXIST. Returns what the successful call returned, or -1 with errno set.
int WithUniqueName(const std::string& path, const std::function<int(const std::string&)>& make, std::string& name);
