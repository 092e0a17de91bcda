#pragma once

// The capacity methods in one table, which the engine runs over and the program takes its
// method lists from. A method has two numbers: the program's method code (the order of the
// method flags in the project file and the program, the value of the load-settlement method,
// the order of the methods in the report's input echo) and the engine's method index (the slot
// of its unit load transfer and tip markers in the engine's arrays). The rows stand in the
// order of the report's capacity tables, which is the order of the plot data's capacity
// curves. A method's routine stands beside its row in the engine (methods/MethodTable.h).

#include <array>
#include <cstddef>

// The program's method codes, as the engine names them.
enum EMethodCode : int
{
    kFhwa = 1,
    kUsace = 2,
    kLambda = 3,
    kApi = 4,
    kGeneral = 5, // user-specified
    kNgi = 6,
    kIcp = 7, // ICP/MTD
    kFugro = 8,
    kUwa = 9,
};

// The same codes as the program names them.
namespace MethodCode {
inline constexpr int kFhwa = ::kFhwa;
inline constexpr int kUsace = ::kUsace;
inline constexpr int kLambda = ::kLambda;
inline constexpr int kApi = ::kApi;
inline constexpr int kUserSpecified = kGeneral;
inline constexpr int kNgi = ::kNgi;
inline constexpr int kIcpMtd = kIcp;
inline constexpr int kFugro = ::kFugro;
inline constexpr int kUwa = ::kUwa;
} // namespace MethodCode

// How the capacity pipeline finds a method's unit end bearing (clay and silt bear 9 Su unless
// the method's cone rule says otherwise).
enum class ETipRule
{
    Fhwa,          // FHWA: Nq and alpha_t from the friction angle, limited by its chart
    Usace,         // USACE: Nq from the friction angle on the stress held at the critical depth
    BearingFactor, // the layer's Nq, limited by the API table (Revised Lambda, API RP-2A)
    Ngi,           // from the cone resistance, by the method's own rule
    IcpMtd,        // the same; the plugged tip is at least the annulus force
    Fugro,         // from the cone resistance, by the method's own rule
    Uwa,           // from the cone resistance, by the method's own rule
    UserValues,    // none in the pipeline: the user's end bearing comes with the method's routine
};

// What bears on the wall annulus of an open end section.
enum class EAnnulusRule
{
    TipBearing, // the unit end bearing
    Cone,       // the cone resistance
    // The cone resistance, but clay and silt under a pile declared unplugged take the unit end
    // bearing.
    ConeClayByTipUnplugged,
};

// The box around a method's capacity table in the report.
struct TTitleBox
{
    int indent = 0;
    int stars = 0;
    const char* title = "";
};

struct TMethodRow
{
    int index = 0;              // engine method index
    EMethodCode code = kFhwa;   // program method code
    const char* name = "";      // in messages
    const char* curveName = ""; // legend of its curves in the program's result graphs
    const char* echoLine = "";  // its line in the report's input echo
    TTitleBox titleBox;         // the box over its capacity table in the report
    int pass = 1;               // the engine's pass that computes it (1 or 2)
    // Computed once per analysis, before the other methods, and only when the soil carries
    // user values; its table may then be missing from the report and the plot data.
    bool userValues = false;
    bool cone = false;        // reads the CPT profile; computed only with the offshore flag 1
    bool icpClayRule = false; // clay and silt by the ICP-05 clay rule (remolded strength, PI)
    ETipRule tipRule = ETipRule::UserValues;
    EAnnulusRule annulus = EAnnulusRule::TipBearing;
    bool ownPlugFriction = false; // the soil plug takes the method's own unit side friction
    bool tensionFactor = false;   // its side resistance in tension is reduced by the factor
};

// clang-format off
inline constexpr std::array<TMethodRow, 9> kMethodRows{{
    {.index = 9, .code = kGeneral, .name = "User-specified",
     .curveName = "User Spec.", .echoLine = "- Load-transfer Units specified by User",
     .titleBox = {29, 18, "* GENERAL METHOD *"},
     .pass = 1, .userValues = true, .tipRule = ETipRule::UserValues,
     .annulus = EAnnulusRule::ConeClayByTipUnplugged, .tensionFactor = true},
    {.index = 1, .code = kFhwa, .name = "FHWA",
     .curveName = "FHWA", .echoLine = "- FHWA (Federal Highway Administration)",
     .titleBox = {28, 22, "*  FED. HWY. METHOD  *"},
     .pass = 1, .tipRule = ETipRule::Fhwa, .ownPlugFriction = true, .tensionFactor = true},
    {.index = 2, .code = kUsace, .name = "USACE",
     .curveName = "USACE", .echoLine = "- USACE (U.S. Army Corps of Engineers)",
     .titleBox = {28, 22, "* ARMY CORPS METHOD  *"},
     .pass = 1, .tipRule = ETipRule::Usace, .ownPlugFriction = true, .tensionFactor = true},
    {.index = 3, .code = kLambda, .name = "Revised Lambda",
     .curveName = "Lambda", .echoLine = "- Revised Lambda",
     .titleBox = {28, 22, "*  LAMBDA 2 METHOD   *"},
     .pass = 1, .tipRule = ETipRule::BearingFactor, .tensionFactor = true},
    {.index = 4, .code = kApi, .name = "API RP-2A",
     .curveName = "API", .echoLine = "- API RP 2A (American Petroleum Institute)",
     .titleBox = {28, 22, "*  API RP-2A (1994)  *"},
     .pass = 2, .tipRule = ETipRule::BearingFactor, .ownPlugFriction = true,
     .tensionFactor = true},
    {.index = 5, .code = kNgi, .name = "NGI",
     .curveName = "NGI", .echoLine = "- NGI (Norwegian Geotechnical Institute)",
     .titleBox = {10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
     .pass = 2, .cone = true, .tipRule = ETipRule::Ngi, .annulus = EAnnulusRule::Cone,
     .ownPlugFriction = true},
    {.index = 6, .code = kIcp, .name = "ICP/MTD",
     .curveName = "MTD", .echoLine = "- ICP/MTD (Imperial College of London)",
     .titleBox = {20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
     .pass = 2, .cone = true, .icpClayRule = true, .tipRule = ETipRule::IcpMtd,
     .annulus = EAnnulusRule::ConeClayByTipUnplugged, .ownPlugFriction = true},
    {.index = 7, .code = kFugro, .name = "Fugro",
     .curveName = "FUGRO", .echoLine = "- FUGRO (Offshore Driven Piles in Sand)",
     .titleBox = {20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"},
     .pass = 2, .cone = true, .icpClayRule = true, .tipRule = ETipRule::Fugro,
     .annulus = EAnnulusRule::ConeClayByTipUnplugged, .ownPlugFriction = true},
    {.index = 8, .code = kUwa, .name = "UWA",
     .curveName = "UWA", .echoLine = "- UWA (University of Western Australia)",
     .titleBox = {13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
     .pass = 2, .cone = true, .icpClayRule = true, .tipRule = ETipRule::Uwa,
     .annulus = EAnnulusRule::ConeClayByTipUnplugged, .ownPlugFriction = true},
}};
// clang-format on

inline constexpr int kMethodCount = static_cast<int>(kMethodRows.size());

// The program's method flags: selected (1) or not (0) by method code; entry 0 is not used.
using TMethodFlags = std::array<int, kMethodCount + 1>;

// The row of a program method code; nullptr for any other code.
constexpr const TMethodRow* MethodRowOfCode(int code)
{
    for (const TMethodRow& row : kMethodRows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

// Codes and indexes each run from 1 to the number of methods, every number naming one row; the
// method on user values comes first, as the engine computes and writes it before the others,
// and the tables of pass 1 come before those of pass 2.
constexpr bool MethodRowsAreSound()
{
    for (int n = 1; n <= kMethodCount; ++n) {
        int codes = 0;
        int indexes = 0;
        for (const TMethodRow& row : kMethodRows) {
            codes += row.code == n ? 1 : 0;
            indexes += row.index == n ? 1 : 0;
        }
        if (codes != 1 || indexes != 1) {
            return false;
        }
    }
    int pass = 1;
    for (std::size_t i = 0; i < kMethodRows.size(); ++i) {
        const TMethodRow& row = kMethodRows[i];
        if (row.userValues != (i == 0) || row.pass < pass || row.pass > 2) {
            return false;
        }
        pass = row.pass;
    }
    return true;
}
static_assert(MethodRowsAreSound());
