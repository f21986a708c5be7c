#pragma once
// The desktop's monitors, their work areas and DPIs, as Windows reports them at the moment.
#include "core/platform.h"

class Win32Displays final : public Displays {
public:
    std::vector<Monitor> monitors() override;
};
