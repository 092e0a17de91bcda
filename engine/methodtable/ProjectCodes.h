#pragma once

// The codes of the project file, by name, as the program holds them and the engine reads them.
// One list for both, so a code cannot mean one thing to the program and another to the engine.
// The engine keeps its own rule for a value outside a list (LOADTYPE other than 1 is
// compression, CRITOPTION above 0 takes the given depth); both readers refuse such values.

namespace PileTypeCode {
inline constexpr int kSteelPipe = 1; // also a non-tapered monotube
inline constexpr int kTimber = 2;
inline constexpr int kPrecastConcrete = 3;
inline constexpr int kRaymondStepTaper = 4;
inline constexpr int kRaymondUniformTaper = 5;
inline constexpr int kHPile = 6;
inline constexpr int kTaperedMonotube = 7;
} // namespace PileTypeCode

namespace PileEndCode {
inline constexpr int kOpen = 0;
inline constexpr int kClosed = 1;
} // namespace PileEndCode

namespace LoadDirectionCode {
inline constexpr int kCompression = 0;
inline constexpr int kTension = 1;
} // namespace LoadDirectionCode

namespace PlugConditionCode {
inline constexpr int kComputed = 0;
inline constexpr int kPlugged = 1;
inline constexpr int kUnplugged = 2;
} // namespace PlugConditionCode

namespace ClayConditionCode {
inline constexpr int kUndrained = 0;
inline constexpr int kDrained = 1;
} // namespace ClayConditionCode

namespace CriticalDepthOptionCode {
inline constexpr int kByDensity = 0; // 10 to 20 pile diameters
inline constexpr int kByStress = 1;  // effective stress reaching 3,500 psf / 167.58 kPa
inline constexpr int kUserDepth = 2; // CriticalDepth
} // namespace CriticalDepthOptionCode

namespace SectionAreaModeCode {
inline constexpr int kFromSection = 0;
inline constexpr int kConstant = 1;
inline constexpr int kVarying = 2; // table Sectionaldata
} // namespace SectionAreaModeCode

namespace TzFactorOptionCode {
inline constexpr int kUnfactored = 0;
inline constexpr int kReduced = 1;
} // namespace TzFactorOptionCode

namespace SoilTypeCode {
inline constexpr int kSand = 1;
inline constexpr int kClay = 2;
inline constexpr int kSilt = 3;
} // namespace SoilTypeCode

namespace AdhesionOptionCode {
inline constexpr int kEstimated = 0;
inline constexpr int kGraphA = 1;
inline constexpr int kGraphB = 2;
inline constexpr int kGraphC = 3;
} // namespace AdhesionOptionCode
