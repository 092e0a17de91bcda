// Reading the project file in its three layouts. The file is parsed into plain values first
// and the open project is replaced only once the whole file has been read.
#include <array>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "CptSideFile.h"
#include "FileValues.h"
#include "InputFile.h"
#include "ProjectFields.h"
#include "ProjectFile.h"
#include "ProjectLock.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "entry/NumberFormat.h"
#include "plot/TGraphPlot.h"
#include "plot/TLine.h"
#include "support/TWordReader.h"

namespace {

using Cells = std::array<std::optional<long double>, 9>;

struct ParsedLayer
{
    int SoilType = SoilTypeCode::kSand;
    long double Bottom = 0;
    std::array<std::optional<long double>, 7> SoilCells; // by column of grid D
    std::array<Cells, 2> Rows;                           // top, bottom
    // The reduction factors of a silt row in the oldest layout, which reads them not (side
    // friction, end bearing; top and bottom row).
    std::array<std::array<long double, 2>, 2> DroppedFactors{{{1, 1}, {1, 1}}};
};

struct ParsedProject
{
    TProgramData Data;
    std::vector<ParsedLayer> Layers;
    std::vector<long double> TzDepths;
    std::vector<std::array<long double, 2>> AreaRows;
    int SoilRowCount = 0; // twice the layers
    int AreaRowCount = 0;
    TWordReader::TRest Rest; // what follows the last group
};

[[noreturn]] void Refuse(const TWordReader& reader, int item, const std::string& what)
{
    throw EInOutError("Error on Line " + std::to_string(reader.LineNumber()) + " Item "
                      + std::to_string(item) + "\r" + what);
}

// A code read as an integer and refused outside first..last (no upper bound for INT_MAX):
// any other value would be taken for one of them, or for none, without a word.
int ReadCode(TWordReader& reader, int first, int last, const char* what)
{
    const int value = reader.ReadInteger();
    if (value < first || value > last) {
        const std::string values = std::to_string(first)
                                   + (last == INT_MAX     ? std::string(" or more")
                                      : last == first + 1 ? " or " + std::to_string(last)
                                                          : " to " + std::to_string(last));
        Refuse(reader,
               reader.ItemNumber(),
               std::string("A ") + what + " of " + values + " was expected but not found.");
    }
    return value;
}

// A flag of the file: 0 or 1.
int ReadFlag(TWordReader& reader, const char* what)
{
    return ReadCode(reader, 0, 1, what);
}

// A count read before its items: refused when negative or above `limit`.
int ReadCount(TWordReader& reader, int item, int limit)
{
    const int value = reader.ReadInteger();
    if (value < 0 || value > limit) {
        Refuse(reader,
               item,
               "A count between 0 and " + std::to_string(limit) + " was expected but not found.");
    }
    return value;
}

void ReadRow(TWordReader& reader, ProjectLayout layout, ParsedLayer& layer, int r)
{
    const bool v3 = layout == ProjectLayout::Qrd;
    const long double depth = ReadEngineReal(reader);
    const int type = reader.ReadInteger();
    if (type < SoilTypeCode::kSand || type > SoilTypeCode::kSilt) {
        Refuse(reader, 2, "A soil type of 1, 2 or 3 was expected but not found.");
    }
    layer.SoilType = type;
    if (r == 1) {
        layer.Bottom = depth;
    }
    Cells& c = layer.Rows[static_cast<std::size_t>(r)];
    auto& d = layer.SoilCells;
    auto f = [&] {
        return ReadEngineReal(reader);
    };
    auto i = [&] {
        return static_cast<long double>(reader.ReadInteger());
    };
    if (type == SoilTypeCode::kSand) {
        c[SandColumn::kKo] = f();
        c[SandColumn::kUnitWeight] = f();
        c[SandColumn::kFrictionAngle] = f();
        c[SandColumn::kNq] = f();
        d[SoilColumn::kMaxSideFriction] = f();
        d[SoilColumn::kMaxEndBearing] = f();
        f();
        c[SandColumn::kBlowCount] = i();
        f();
        f();
        c[SandColumn::kQc] = f();
        c[SandColumn::kUserSkinFriction] = f();
        c[SandColumn::kUserEndBearing] = f();
    } else if (type == SoilTypeCode::kClay) {
        f();
        c[ClayColumn::kUnitWeight] = f();
        f();
        f();
        d[SoilColumn::kMaxSideFriction] = f();
        d[SoilColumn::kMaxEndBearing] = f();
        c[ClayColumn::kUndrainedStrength] = f();
        c[ClayColumn::kRemoldedStrength] = f();
        c[ClayColumn::kYieldStressRatio] = f();
        c[ClayColumn::kPlasticIndex] = f();
        c[ClayColumn::kQc] = f();
        c[ClayColumn::kUserSkinFriction] = f();
        c[ClayColumn::kUserEndBearing] = f();
    } else {
        c[SiltColumn::kKo] = f();
        c[SiltColumn::kUnitWeight] = f();
        c[SiltColumn::kFrictionAngle] = f();
        f();
        d[SoilColumn::kMaxSideFriction] = f();
        d[SoilColumn::kMaxEndBearing] = f();
        c[SiltColumn::kUndrainedStrength] = f();
        c[SiltColumn::kBlowCount] = i();
        for (int k = 0; k < 5; ++k) {
            f();
        }
    }
    // Reduction factors: every layout but the oldest, where silt rows carry them unused.
    if (!v3 || type == SoilTypeCode::kSilt) {
        const long double side = f();
        const long double end = f();
        if (!v3) {
            d[SoilColumn::kSideFactor] = side;
            d[SoilColumn::kEndFactor] = end;
        } else {
            layer.DroppedFactors[static_cast<std::size_t>(r)] = {side, end};
        }
    }
    if (type == SoilTypeCode::kClay && !v3) {
        c[ClayColumn::kAdhesionMethod] = 0;
    }
    if (layout == ProjectLayout::Qr7d) {
        // Written as 0 for sand and silt, which the engine reads as their adhesion method too.
        const long double last = ReadCode(reader,
                                          AdhesionOptionCode::kEstimated,
                                          AdhesionOptionCode::kGraphC,
                                          "adhesion method");
        if (type == SoilTypeCode::kClay) {
            c[ClayColumn::kAdhesionMethod] = last;
        }
    }
}

// Where the reading stands, for a file that ends early.
struct TReadPlace
{
    std::string What = "the three title lines";
};

// One item of a field line, `item` its place on the line.
void ReadItem(TWordReader& reader, const TProjectField& field, int item, ParsedProject& p)
{
    TProgramData& data = p.Data;
    switch (field.Kind) {
    case EItemKind::Real:
        data.*field.Real = ReadEngineReal(reader);
        break;
    case EItemKind::Code:
        data.*field.Code = ReadCode(reader, field.First, field.Last, field.Name);
        break;
    case EItemKind::Flag:
        data.*field.Flag = static_cast<unsigned char>(ReadFlag(reader, field.Name));
        break;
    case EItemKind::SoilRowCount:
        p.SoilRowCount = ReadCount(reader, item, 2 * kMaxSoilLayers);
        if (p.SoilRowCount < 2 || p.SoilRowCount % 2 != 0) {
            Refuse(reader,
                   item,
                   "An even number of soil rows, at least 2, was expected but not found (each "
                   "layer has a top and a bottom row).");
        }
        break;
    case EItemKind::AreaRowCount:
        p.AreaRowCount = ReadCount(reader, item, kMaxAreaRows);
        break;
    }
}

// Whether the file holds the item: older layouts end some lines early.
bool ItemPresent(const TWordReader& reader, ProjectLayout layout, const TProjectField& field)
{
    switch (field.Presence) {
    case EPresence::Always:
        break;
    case EPresence::NotInOldestLayout:
        return layout != ProjectLayout::Qrd;
    case EPresence::LineOfFourWords:
        return reader.WordCount() == 4;
    case EPresence::LineOfTwoWordsOrMore:
        return reader.WordCount() >= 2;
    }
    return true;
}

// The fields of one line, in the order of kProjectFields; true when the file held them all.
bool ReadFieldLine(TWordReader& reader,
                   ProjectLayout layout,
                   EProjectLine line,
                   ParsedProject& p,
                   TReadPlace& place)
{
    place.What = ProjectLine(line).What;
    bool all = true;
    int item = 0;
    for (const TProjectField& field : kProjectFields) {
        if (field.Line != line) {
            continue;
        }
        ++item;
        if (ItemPresent(reader, layout, field)) {
            ReadItem(reader, field, item, p);
        } else {
            all = false;
        }
    }
    return all;
}

// The method flags; the oldest layout has none and computes every method but the user's.
void ReadMethodFlags(TWordReader& reader,
                     ProjectLayout layout,
                     TProgramData& data,
                     TReadPlace& place)
{
    if (layout != ProjectLayout::Qrd) {
        place.What = "the method flags";
        for (std::size_t m = 1; m < data.MethodFlags.size(); ++m) {
            data.MethodFlags[m] = ReadFlag(reader, "method flag");
        }
    } else {
        data.MethodFlags.fill(0);
        for (std::size_t m = 1; m < data.MethodFlags.size(); ++m) {
            data.MethodFlags[m] = 1;
        }
        data.MethodFlags[MethodCode::kUserSpecified] =
            data.LoadSettlementMethod == MethodCode::kUserSpecified ? 1 : 0;
    }
}

void ReadSoilRows(TWordReader& reader, ProjectLayout layout, ParsedProject& p, TReadPlace& place)
{
    const int layers = p.SoilRowCount / 2;
    p.Layers.resize(static_cast<std::size_t>(layers));
    for (int k = 0; k < layers; ++k) {
        ParsedLayer& layer = p.Layers[static_cast<std::size_t>(k)];
        const std::string soil =
            "the soil rows, layer " + std::to_string(k + 1) + " of " + std::to_string(layers);
        place.What = soil + " (top row)";
        ReadRow(reader, layout, layer, 0);
        place.What = soil + " (bottom row)";
        ReadRow(reader, layout, layer, 1);
    }
}

void ReadTzDepths(TWordReader& reader, ParsedProject& p, TReadPlace& place)
{
    if (p.Data.PrintExtraTz == 1) {
        // The count is bounded by the file: each depth takes a line.
        const int count = ReadCount(reader, 1, reader.LineCount());
        place.What = "the extra t-z depths (" + std::to_string(count) + ")";
        for (int k = 0; k < count; ++k) {
            p.TzDepths.push_back(ReadEngineReal(reader));
        }
    }
}

void ReadAreaRows(TWordReader& reader, ParsedProject& p, TReadPlace& place)
{
    if (p.AreaRowCount > 1) {
        place.What = "the area rows (" + std::to_string(p.AreaRowCount) + ")";
        for (int k = 0; k < p.AreaRowCount; ++k) {
            const long double distance = ReadEngineReal(reader);
            p.AreaRows.push_back({distance, ReadEngineReal(reader)});
        }
    }
}

void ParseInto(TWordReader& reader, ProjectLayout layout, ParsedProject& p, TReadPlace& place)
{
    TProgramData& data = p.Data;
    data.Title = reader.ReadLine();
    data.Designer = reader.ReadLine();
    data.JobNumber = reader.ReadLine();
    ReadFieldLine(reader, layout, EProjectLine::Control, p, place);
    ReadFieldLine(reader, layout, EProjectLine::Section, p, place);
    // The file holds no shape of its own: a zero perimeter is a circular pile.
    data.Circular = data.Perimeter == 0 ? 1 : 0;
    ReadFieldLine(reader, layout, EProjectLine::EndSection, p, place);
    ReadFieldLine(reader, layout, EProjectLine::Run, p, place);
    ReadMethodFlags(reader, layout, data, place);
    ReadFieldLine(reader, layout, EProjectLine::SoilBase, p, place);
    ReadSoilRows(reader, layout, p, place);
    ReadFieldLine(reader, layout, EProjectLine::ExtraTz, p, place);
    ReadTzDepths(reader, p, place);
    ReadFieldLine(reader, layout, EProjectLine::Load, p, place);
    ReadFieldLine(reader, layout, EProjectLine::Conditions, p, place);
    if (!ReadFieldLine(reader, layout, EProjectLine::Area, p, place)) {
        // No area mode on the line: the one its area values stand for.
        data.AreaMode = p.AreaRowCount >= 2      ? SectionAreaModeCode::kVarying
                        : data.ConstantArea != 0 ? SectionAreaModeCode::kConstant
                                                 : SectionAreaModeCode::kFromSection;
    }
    ReadAreaRows(reader, p, place);
    ReadFieldLine(reader, layout, EProjectLine::CriticalDepth, p, place);
}

// Every refusal names the file; one at the end of the data also where the reading stood.
ParsedProject Parse(const std::string& fileName, ProjectLayout layout)
{
    TWordReader reader = ReadInputFile(fileName);
    ParsedProject p;
    TReadPlace place;
    try {
        ParseInto(reader, layout, p, place);
        p.Rest = reader.RestOfData();
    } catch (const EInOutError& e) {
        std::string message = e.Message();
        if (message == TWordReader::kIncompleteText) {
            message += "\rError on Line " + std::to_string(reader.LineNumber())
                       + " Item 1\rThe file ends inside " + place.What + ".";
        }
        throw EInOutError(message + "\rFile: " + fileName);
    }
    return p;
}

// The oldest layout's silt rows carry reduction factors that its reading keeps at their
// defaults: any other value there is named, layer by layer, so that the engineer enters it
// (the capacities come out unreduced otherwise). Empty when every dropped word is 1.
std::string DroppedFactorsNote(const ParsedProject& p, const std::string& fileName)
{
    auto pair = [](const std::array<long double, 2>& factors) {
        return "side friction " + FormatGeneral(factors[0]) + ", end bearing "
               + FormatGeneral(factors[1]);
    };
    std::string layers;
    for (std::size_t k = 0; k < p.Layers.size(); ++k) {
        const auto& rows = p.Layers[k].DroppedFactors;
        const bool top = rows[0] != std::array<long double, 2>{1, 1};
        const bool bottom = rows[1] != std::array<long double, 2>{1, 1};
        if (!top && !bottom) {
            continue;
        }
        layers += layers.empty() ? "" : "; ";
        layers += "layer " + std::to_string(k + 1) + " (";
        if (rows[0] == rows[1]) {
            layers += pair(rows[0]);
        } else {
            layers += "top row " + pair(rows[0]) + ", bottom row " + pair(rows[1]);
        }
        layers += ")";
    }
    if (layers.empty()) {
        return {};
    }
    return "The older project file " + fileName
           + " holds reduction factors on silt layers that a file of its layout does not give "
             "the project: "
           + layers
           + ". The layers are read with factors of 1, so their capacities are not reduced: "
             "please enter the factors in the soil table and save the project.";
}

// Bytes after the last group are no part of the project: a save writes the project alone.
std::string RestNote(const ParsedProject& p, const std::string& fileName)
{
    if (p.Rest.Bytes == 0) {
        return {};
    }
    return "The project file " + fileName + " holds more than a project: "
           + std::to_string(p.Rest.Bytes) + " bytes from line " + std::to_string(p.Rest.Line)
           + " on follow its last item. They are not read, and the next save (a run saves "
             "first) writes the project without them.";
}

// A print interval or increment of 0 stands for 1, which a save writes in its place.
std::string ZeroControlsNote(const ParsedProject& p, const std::string& fileName)
{
    const bool interval = p.Data.PrintInterval == 0;
    const bool increment = p.Data.Increment == 0;
    if (!interval && !increment) {
        return {};
    }
    const std::string what = interval && increment ? "a print interval and an increment of 0"
                             : interval            ? "a print interval of 0"
                                                   : "an increment of 0";
    return "The project file " + fileName + " holds " + what
           + ", which the computation cannot take: the next save (a run saves first) writes 1 "
             "in its place.";
}

// The computation gives a layer whose bottom lies above a depth reached by the layers over it
// no thickness: its bottom is moved down to that depth. The project keeps the depths as they
// are; the note names every layer so changed.
std::string LayerDepthsNote(const ParsedProject& p, const std::string& fileName)
{
    const std::string unit = p.Data.UnitSystem == 1 ? " ft" : " m";
    long double reached = 0;
    std::size_t reachedBy = 0; // layer (from 1) whose bottom is the depth reached; 0: the ground
    std::string layers;
    for (std::size_t k = 0; k < p.Layers.size(); ++k) {
        const long double bottom = p.Layers[k].Bottom;
        if (bottom >= reached) {
            reached = bottom;
            reachedBy = k + 1;
            continue;
        }
        layers += layers.empty() ? "" : "; ";
        layers += "the bottom of layer " + std::to_string(k + 1) + " (" + FormatGeneral(bottom)
                  + unit + ") lies above "
                  + (reachedBy == 0 ? std::string("the ground surface")
                                    : "the bottom of layer " + std::to_string(reachedBy))
                  + " (" + FormatGeneral(reached) + unit + ")";
    }
    if (layers.empty()) {
        return {};
    }
    return "The soil layers of the project file " + fileName
           + " are not in order of depth: " + layers
           + ". The computation takes each such layer as one of no thickness at that deeper "
             "depth, where the layers below it then begin. The project keeps the depths as they "
             "are: please check them in the soil table.";
}

void SetCell(TGridTable& table,
             int col,
             int row,
             const std::optional<long double>& value,
             bool integer)
{
    if (!value) {
        return;
    }
    if (integer) {
        table.Columns(col).SetInteger(row, static_cast<std::int32_t>(*value));
    } else {
        table.Columns(col).SetFloat(row, *value);
    }
}

void Apply(ParsedProject& p,
           const std::string& fileName,
           std::optional<TCptSideData>& cpt,
           TProgramData& data,
           TProjectTables& tables,
           TGraphPlot* cptProfile)
{
    ResetProject(data, &tables, cptProfile);
    const int units = p.Data.UnitSystem;
    data = p.Data;
    data.FileName = fileName;
    data.OffshoreFlag = 1;
    tables.SetUnits(units);
    for (TGridTable* table : tables.All()) {
        table->SetRowCount(0);
    }
    TGridTable& soil = tables.D();
    soil.SetRowCount(static_cast<int>(p.Layers.size()));
    for (std::size_t k = 0; k < p.Layers.size(); ++k) {
        const ParsedLayer& layer = p.Layers[k];
        const int row = static_cast<int>(k);
        soil.Columns(SoilColumn::kSoilType).SetInteger(row, layer.SoilType);
        soil.Columns(SoilColumn::kBottomDepth).SetFloat(row, layer.Bottom);
        for (int col = SoilColumn::kMaxSideFriction; col <= SoilColumn::kEndFactor; ++col) {
            SetCell(soil, col, row, layer.SoilCells[static_cast<std::size_t>(col)], false);
        }
        TGridTable* sub = soil.Cells(SoilColumn::kLayerData, row).GetTable();
        if (sub == nullptr) {
            continue;
        }
        sub->SetNumber(row + 1);
        sub->SetRowCount(sub->MinRows());
        for (int r = 0; r < 2 && r < sub->RowCount(); ++r) {
            const Cells& cells = layer.Rows[static_cast<std::size_t>(r)];
            for (int col = 0; col < 9 && col < sub->ColumnCount(); ++col) {
                const bool integer = col == SandColumn::kBlowCount
                                     || (layer.SoilType == SoilTypeCode::kClay
                                         && col == ClayColumn::kAdhesionMethod);
                const bool blowCountOfClay =
                    layer.SoilType == SoilTypeCode::kClay && col == ClayColumn::kRemoldedStrength;
                SetCell(*sub,
                        col,
                        r,
                        cells[static_cast<std::size_t>(col)],
                        integer && !blowCountOfClay);
            }
        }
    }
    TGridTable& tz = tables.TblTZDepth();
    tz.SetRowCount(static_cast<int>(p.TzDepths.size()));
    for (std::size_t k = 0; k < p.TzDepths.size(); ++k) {
        tz.Columns(TzDepthColumn::kDepth).SetFloat(static_cast<int>(k), p.TzDepths[k]);
    }
    TGridTable& area = tables.Sectionaldata();
    area.SetRowCount(p.AreaRowCount);
    for (std::size_t k = 0; k < p.AreaRows.size(); ++k) {
        area.Columns(SectionColumn::kDistance).SetFloat(static_cast<int>(k), p.AreaRows[k][0]);
        area.Columns(SectionColumn::kArea).SetFloat(static_cast<int>(k), p.AreaRows[k][1]);
    }
    for (TGridTable* table : tables.All()) {
        if (table->RowCount() < table->MinRows()) {
            table->SetRowCount(table->MinRows());
        }
    }
    data.CptPointCount = 0;
    if (cpt && cptProfile != nullptr) {
        cptProfile->SetLineCount(cpt->Points.empty() ? 0 : 1);
        if (!cpt->Points.empty()) {
            TLine& curve = cptProfile->Line(0);
            curve.SetPointCount(static_cast<int>(cpt->Points.size()));
            for (int k = 0; k < curve.PointCount(); ++k) {
                curve.Points(k).X =
                    ProfileQc(cpt->Points[static_cast<std::size_t>(k)].Qc, cpt->UnitSystem);
                curve.Points(k).Y = cpt->Points[static_cast<std::size_t>(k)].Depth;
            }
            // Points written in the other system are brought to the project's.
            TProgramData convert;
            convert.UnitSystem = cpt->UnitSystem;
            convert.SetUnits(units, nullptr, cptProfile);
        }
        data.CptPointCount = static_cast<int>(cpt->Points.size());
    }
    if (cpt) {
        data.CptFileName = CptSideFileName(fileName);
    }
    tables.ResetChanged();
}

} // namespace

std::vector<std::string> OpenProjectFile(const std::string& fileName,
                                         ProjectLayout layout,
                                         TProgramData& data,
                                         TProjectTables& tables,
                                         TGraphPlot* cptProfile)
{
    // Read under the project's lock where it can be had, so that no save falls between the
    // reads of the project file and its CPT side file. A save's marker is judged only under
    // that lock: while another process holds it, the marker tells of its save under way, not
    // of one cut short. Only a plain file gets a lock beside it; the read refuses the rest.
    TProjectLock lock;
    struct stat info = {};
    const bool saveUnderWay = ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode)
                              && !lock.Acquire(fileName) && lock.HeldElsewhere();
    ParsedProject parsed = Parse(fileName, layout);
    std::vector<std::string> notes;
    std::optional<TCptSideData> cpt;
    const std::string cptName = CptSideFileName(fileName);
    std::error_code ec;
    if (std::filesystem::exists(cptName, ec)) {
        try {
            cpt = ReadCptSideFile(cptName);
        } catch (const EInOutError& e) {
            throw EInOutError("CPT file " + cptName + ":\r" + e.Message());
        }
        if (cpt->LinesBeyondCount > 0) {
            notes.push_back(
                "The CPT side file " + cptName + " holds " + std::to_string(cpt->LinesBeyondCount)
                + " more lines of points than its count of " + std::to_string(cpt->Count)
                + " says. Only the first " + std::to_string(cpt->Count)
                + " points are read, and only those are written at the next save.");
        }
    } else {
        notes.push_back("The CPT side file " + cptName
                        + " was not found beside the project: the project opens without CPT "
                          "points, and the next save writes an empty one.");
    }
    for (std::string note : {DroppedFactorsNote(parsed, fileName),
                             ZeroControlsNote(parsed, fileName),
                             LayerDepthsNote(parsed, fileName),
                             RestNote(parsed, fileName)}) {
        if (!note.empty()) {
            notes.push_back(std::move(note));
        }
    }
    if (!saveUnderWay && SaveCutBetweenItsFiles(fileName)) {
        notes.push_back("The last save of " + fileName
                        + " did not finish: it replaced the CPT side file " + cptName
                        + " but not the project file, so the CPT points may be of a later save "
                          "than the rest of the project. Please check the CPT data and save the "
                          "project.");
    }
    Apply(parsed, fileName, cpt, data, tables, cptProfile);
    return notes;
}

std::vector<std::string> OpenProjectFile(const std::string& fileName,
                                         TProgramData& data,
                                         TProjectTables& tables,
                                         TGraphPlot* cptProfile)
{
    return OpenProjectFile(fileName, LayoutForFileName(fileName), data, tables, cptProfile);
}
