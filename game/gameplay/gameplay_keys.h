#pragma once
// Preference keys and values the gameplay scenes read and write, and the tags and names they look for. The menus write "Parking" and
// "Mode" before loading a gameplay scene; values are compared by exact, case-sensitive equality.

namespace game {

// Strings, written by the menu.
inline constexpr const char* kParkingKey = "Parking";  // kGasStation, kMultiLevelParking, kTrickyParking
inline constexpr const char* kModeKey = "Mode";        // kEasy, kMedium, kHard (gas station only)

inline constexpr const char* kGasStation = "GasStation";
inline constexpr const char* kMultiLevelParking = "MultiLevelParking";
inline constexpr const char* kTrickyParking = "TrickyParking";
inline constexpr const char* kEasy = "Easy";
inline constexpr const char* kMedium = "Medium";
inline constexpr const char* kHard = "Hard";

// Integers. 1: the scene was reloaded through "next"; 0: chosen in the menu or restarted.
inline constexpr const char* kNextButtonClickedKey = "NextButtonClicked";
// 1 once the medium / hard difficulty is open.
inline constexpr const char* kMediumModeKey = "MediumMode";
inline constexpr const char* kHardModeKey = "HardMode";
// 1 asks the menu to open at the difficulty selection.
inline constexpr const char* kOpenModeSelectionKey = "OpenModeSelection";
// 1 once the player followed the rating link.
inline constexpr const char* kRateusKey = "Rateus";

// Scene tags, compared by exact equality.
inline constexpr const char* kPlayerTag = "Player";            // the player's car
inline constexpr const char* kParkingSpotTag = "ParkingSpot";  // a level's parking spot
inline constexpr const char* kGasSpotTag = "GasSpot";          // a fuel spot; other points are checkpoints
inline constexpr const char* kArrowTag = "Arrow";              // the guidance arrow
inline constexpr const char* kWarningTextTag = "WarningText";  // the parking spot's warning

// Child names a level must carry: the arrow under its car, the first point under its root.
inline constexpr const char* kArrowChild = "Arrow";
inline constexpr const char* kFirstPointChild = "Point1";

// Scene names.
inline constexpr const char* kGamePlayScene = "GamePlay";
inline constexpr const char* kTrickyParkingScene = "TrickyParking";
inline constexpr const char* kMainMenuScene = "MainMenu";

}  // namespace game
