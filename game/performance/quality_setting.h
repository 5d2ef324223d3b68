#pragma once
// QualitySetting: picks the quality level from the device's memory once, when it starts.
//   <= 1024 MB: 0, <= 2048: 1, <= 3072: 2, more: 3.

#include "engine/core/component.h"

namespace game {

class QualitySetting : public engine::Component {
public:
    static int LevelForMemory(int systemMemoryMB);
    void Start() override;
};

}  // namespace game
