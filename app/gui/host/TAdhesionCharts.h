#pragma once

// The adhesion charts as an input window shows them from a clay layer's properties; the
// window reaches them through its host, knowing nothing of the view that draws them.
class TAdhesionCharts
{
public:
    virtual ~TAdhesionCharts() = default;

    // Shows graph 1 (A), 2 (B) or 3 (C) alone, with the strength in the unit system's units
    // (ksf or kPa), modally. Any other graph number shows nothing.
    virtual void ShowChart(int graph, int unitSystem) = 0;
};
