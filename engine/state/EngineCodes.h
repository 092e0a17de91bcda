#pragma once

// The project file's codes as the engine reads them into PILEDATA and AREATABLE, by name. The
// program names the same codes for its side (TProgramData.h); the engine links nothing of the
// program, so it keeps its own names. Comparisons keep the engine's rules for a value outside
// the list: LOADTYPE other than 1 is compression, CRITOPTION above 0 takes the given depth.

// PILETYPE
namespace PileType {
inline constexpr int kSteelPipe = 1; // also the non-tapered portion of a monotube
inline constexpr int kTimber = 2;
inline constexpr int kPrecastConcrete = 3;
inline constexpr int kRaymondStepTaper = 4;
inline constexpr int kRaymondUniformTaper = 5;
inline constexpr int kHPile = 6;
inline constexpr int kTaperedMonotube = 7;
} // namespace PileType

// CLOSEDEND
namespace PileEnd {
inline constexpr int kOpen = 0;
inline constexpr int kClosed = 1;
} // namespace PileEnd

// LOADTYPE
namespace LoadDirection {
inline constexpr int kCompression = 0;
inline constexpr int kTension = 1;
} // namespace LoadDirection

// PLUG: how the soil inside an open pile acts.
namespace PlugCondition {
inline constexpr int kComputed = 0; // the program chooses, row by row
inline constexpr int kPlugged = 1;
inline constexpr int kUnplugged = 2;
} // namespace PlugCondition

// ICPCLAY: the clay condition of the cone methods' end bearing.
namespace ClayCondition {
inline constexpr int kUndrained = 0;
inline constexpr int kDrained = 1;
} // namespace ClayCondition

// CRITOPTION: the USACE critical depth in sand.
namespace CriticalDepthOption {
inline constexpr int kByDensity = 0; // 10 to 20 pile diameters
inline constexpr int kByStress = 1;  // effective stress reaching 3,500 psf / 167.58 kPa
inline constexpr int kUserDepth = 2; // CRITDEPTH
} // namespace CriticalDepthOption

// TZFACTOR: which side resistance the load-transfer copies take.
namespace TzFactorOption {
inline constexpr int kUnfactored = 0;
inline constexpr int kReduced = 1;
} // namespace TzFactorOption

// AREAMODE: the cross-section area of the axial stiffness and the self weight.
namespace SectionAreaMode {
inline constexpr int kFromSection = 0;
inline constexpr int kConstant = 1; // CONSTAREA
inline constexpr int kVarying = 2;  // the area table
} // namespace SectionAreaMode
