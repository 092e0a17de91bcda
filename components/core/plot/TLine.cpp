#include "plot/TLine.h"

#include <stdexcept>

#include "entry/NumberFormat.h"
#include "plot/TGraphPlot.h"

namespace {
// Digits of the shortest general form of a curve number in its default legend text.
constexpr int kShortestGeneralDigits = 15;
} // namespace

TLine::TLine(TGraphPlot* owner)
    : TLine(owner,
            owner != nullptr ? owner->PointCount() : 0,
            owner != nullptr ? owner->LineCount() + 1.0L : 1.0L)
{}

TLine::TLine(TGraphPlot* owner, int pointCount, long double value)
    : Value(value)
    , m_owner(owner)
{
    SetPointCount(pointCount);
}

void TLine::RefusePoint(int i) const
{
    throw std::out_of_range("point index " + std::to_string(i) + " outside 0.."
                            + std::to_string(PointCount() - 1));
}

void TLine::SetPointCount(int n)
{
    const std::size_t target = n < 0 ? 0 : static_cast<std::size_t>(n);
    if (target <= m_points.size()) {
        m_points.resize(target);
        return;
    }
    // New points are copies of (0, 0): a copy moves bytes, where making each point anew stores
    // its two extended values one by one.
    m_points.insert(m_points.end(), target - m_points.size(), TFloatPoint{});
}

std::string TLine::GetCaption() const
{
    if (!Name.empty()) {
        return Name;
    }
    if (m_owner == nullptr) {
        return FormatFloatGeneral(Value, kShortestGeneralDigits);
    }
    const int position = m_owner->IndexOfLine(this);
    const auto& legendNames = m_owner->LegendNames();
    if (position >= 0 && position < static_cast<int>(legendNames.size())) {
        return legendNames[static_cast<std::size_t>(position)];
    }
    return m_owner->CurveName() + FormatFloatGeneral(Value, kShortestGeneralDigits);
}
