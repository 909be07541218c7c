/*
 * Pairs a key sequence with the command it triggers.
 */
#pragma once
// Accelerator table 128.

#include <QKeySequence>
#include <vector>

struct AcceleratorResource
{
    QKeySequence keys;
    int command;
};

std::vector<AcceleratorResource> LoadAcceleratorResource();
