#pragma once

// The capacity methods as the engine runs them: each row of the method table
// (methodtable/CapacityMethods.h) with the routine that computes its side half. The rows keep
// the table's order, the order of the report's capacity tables.

#include <array>
#include <cstddef>

#include "methodtable/CapacityMethods.h"
#include "state/MethodResult.h"

struct TRunState;
struct TRunIo;

// The capacity method routines. Each fills its own record s.RESULTS[code] (penetration, skin,
// unit skin, load-transfer side value per grid point) and its load-transfer pairs; the capacity
// pipeline adds the tip and the totals.
void GENERALMETHOD(TRunState& s, TRunIo& io);
void FHWAMETHOD(TRunState& s, TRunIo& io);
void USACEMETHOD(TRunState& s, TRunIo& io);
void LAMBDA2METHOD(TRunState& s, TRunIo& io);
void RP2AMETHOD(TRunState& s, TRunIo& io);
void NGIMETHOD(TRunState& s, TRunIo& io);
void ICPMETHOD(TRunState& s, TRunIo& io);
void FUGROMETHOD(TRunState& s, TRunIo& io);
void UWAMETHOD(TRunState& s, TRunIo& io);

using TMethodRoutine = void (*)(TRunState&, TRunIo&);

// The routines by engine method index (entry index - 1), each beside the method code it
// computes, which the table's row of that index must carry.
struct TMethodRoutineEntry
{
    int code;
    TMethodRoutine routine;
};
inline constexpr std::array<TMethodRoutineEntry, kMethodCount> kMethodRoutines{{
    {kFhwa, FHWAMETHOD},
    {kUsace, USACEMETHOD},
    {kLambda, LAMBDA2METHOD},
    {kApi, RP2AMETHOD},
    {kNgi, NGIMETHOD},
    {kIcp, ICPMETHOD},
    {kFugro, FUGROMETHOD},
    {kUwa, UWAMETHOD},
    {kGeneral, GENERALMETHOD},
}};

constexpr bool RoutinesMatchTheTable()
{
    for (const TMethodRow& row : kMethodRows) {
        if (kMethodRoutines[static_cast<std::size_t>(row.index - 1)].code != row.code) {
            return false;
        }
    }
    return true;
}
static_assert(RoutinesMatchTheTable());

struct TMethod : TMethodRow
{
    TMethodRoutine routine = nullptr;
};

constexpr std::array<TMethod, kMethodCount> EngineMethods()
{
    std::array<TMethod, kMethodCount> methods{};
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const TMethodRow& row = kMethodRows[i];
        methods[i] = {row, kMethodRoutines[static_cast<std::size_t>(row.index - 1)].routine};
    }
    return methods;
}

// In the table's order.
inline constexpr std::array<TMethod, kMethodCount> kMethods = EngineMethods();

inline constexpr int kEngineMethodIndexes = kMethodCount;

// The method of an engine index (1 .. kMethodCount); any other index raises EEngineIndexError.
constexpr const TMethod& MethodOfIndex(int index)
{
    for (const TMethod& m : kMethods) {
        if (m.index == index) {
            return m;
        }
    }
    RaiseIndexError(index, kMethodCount);
}

// The method of a program method code; nullptr for any other code.
constexpr const TMethod* MethodOfCode(int code)
{
    for (const TMethod& m : kMethods) {
        if (m.code == code) {
            return &m;
        }
    }
    return nullptr;
}

// The methods every run computes, whatever the flags: those of pass 1 but the one on user
// values.
constexpr bool AlwaysComputed(const TMethodRow& method)
{
    return method.pass == 1 && !method.userValues;
}

inline constexpr const TMethod& kMethodFhwa = *MethodOfCode(kFhwa);
inline constexpr const TMethod& kMethodUsace = *MethodOfCode(kUsace);
inline constexpr const TMethod& kMethodLambda = *MethodOfCode(kLambda);
inline constexpr const TMethod& kMethodApi = *MethodOfCode(kApi);
inline constexpr const TMethod& kMethodNgi = *MethodOfCode(kNgi);
inline constexpr const TMethod& kMethodIcp = *MethodOfCode(kIcp);
inline constexpr const TMethod& kMethodFugro = *MethodOfCode(kFugro);
inline constexpr const TMethod& kMethodUwa = *MethodOfCode(kUwa);
inline constexpr const TMethod& kMethodUser = *MethodOfCode(kGeneral);
