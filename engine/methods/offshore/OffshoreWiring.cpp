/*
 * Moves data between the run state and the offshore cores. The run's pile and each segment's top
 * depth and stresses go into the cores' input types. Each segment's unit friction goes back into a
 * per-method friction array, and its load-transfer pair into UNITXFER. The side resistance is then
 * stored from that array. Callers fill every segment through OffshoreSetSegmentFriction or
 * OffshoreClaySegment before calling OffshoreStoreSide.
 */
#include "methods/offshore/OffshoreWiring.h"

#include <algorithm>
#include <ostream>

#include "capacity/SideAccumulation.h"
#include "charts/DesignCharts.h"
#include "state/Constants.h"

Offshore::Pile OffshorePileOf(const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    Offshore::Pile pile;
    pile.od = p.OD;
    // A closed end has no opening, whatever wall the pile has above it: the cone methods'
    // open-or-closed rules, area ratios and equivalent radii see an inside diameter of 0.
    pile.endSectId = p.CLOSEDEND == PileEndCode::kClosed ? 0.0 : p.ENDSECTID;
    pile.length = p.PILELENGTH;
    pile.pileType = p.PILETYPE;
    // A load code other than tension is taken as compression, and an unrecognised plug code falls
    // back to Plug::Computed.
    pile.load = Offshore::LoadFromCode(p.LOADTYPE);
    pile.plug = Offshore::PlugFromCode(p.PLUG);
    return pile;
}

Offshore::Segment OffshoreSegmentOf(const TRunState& s, int k)
{
    Offshore::Segment seg;
    seg.top = s.SEGDATA.SEGTOP[k];
    seg.sigma = {s.STRESS.SIGV[2 * k - 1], s.STRESS.SIGV[2 * k]};
    return seg;
}

void OffshoreSetSegmentFriction(TRunState& s,
                                int methodIndex,
                                int k,
                                const Offshore::EndPair& friction,
                                const Offshore::EndPair& transfer,
                                TSegmentFriction& skinf)
{
    // For k = 3, the top goes to index 4 and the bottom to index 5. at() throws std::out_of_range
    // if skinf holds fewer than 2k values.
    const auto top = static_cast<std::size_t>(2 * k - 2);
    skinf.at(top) = friction.top;
    skinf.at(top + 1) = friction.bottom;
    s.UNITXFER(methodIndex, 2 * k - 1) = transfer.top;
    s.UNITXFER(methodIndex, 2 * k) = transfer.bottom;
}

void OffshoreClaySegment(TRunState& s, TRunIo& io, int methodIndex, int k, TSegmentFriction& skinf)
{
    const TSegData& g = s.SEGDATA;
    Offshore::ClaySoil soil;
    soil.su = g.SEGSU[k];
    soil.sur = g.SEGSUR[k];
    // The clay rule reads its yield stress ratio from the segment's SPT field.
    soil.yieldStressRatio = g.SEGSPT[k];
    soil.plasticityIndex = g.SEGPI[k];
    soil.deltaDegrees = DELTAPILO(g.SEGPI[k]);
    const Offshore::ClayResult r =
        Offshore::OffshoreClayFriction(OffshorePileOf(s),
                                       OffshoreSegmentOf(s, k),
                                       soil,
                                       Offshore::ConstantsFor(UnitSystem(s.PILEDATA)));
    // The missing-index error is written first, before the tip-distance warning; the friction is
    // stored in either case.
    if (r.plasticityIndexMissing) {
        io.report << ' ' << kNoPlasticIndexMessage << '\n';
    }
    if (r.hOverRWarning) {
        io.report << ' ' << kShortTipDistanceMessage << '\n';
    }
    OffshoreSetSegmentFriction(s, methodIndex, k, r.friction, r.transfer, skinf);
}

void OffshoreStoreSide(TRunState& s, EMethodCode methodCode, const TSegmentFriction& skinf)
{
    const double perimeter[] = {kPiTo5 * OutsideDiameterLength(s.PILEDATA)};
    // No limit and no tension factor: the load direction acts inside each method's formulas.
    StoreMethodSide(s, methodCode, {skinf, perimeter, ESideLimit::kNone, 1.0});
}
