#pragma once
// How a backup's second name for an old file is made: link(2). Tests put in one that fails as a
// file system without hard links (FAT, exFAT) does.

using BackupLinkFunction = int (*)(const char* existing, const char* name);
extern BackupLinkFunction g_backupLink;
