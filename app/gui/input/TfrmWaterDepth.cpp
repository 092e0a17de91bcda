/*
 * The "Computation Methods" input window. Each method has three controls: a load-settlement
 * option, a capacity check box and an "LS" mark. A constant table checked at compile time gathers
 * them from the form into three arrays indexed by method code. The constructor builds the form,
 * fills the arrays, declares the bindings and connects the handlers, in that order, because the
 * last two steps read the arrays. ShowWindows derives every mark and every enabled state from the
 * controls alone, so it can run after any change. On leaving, the base stores the bindings first,
 * and then StoreControls resets the fields that depend on them, reloads an open pile-material
 * window and adjusts the soil tables.
 */
#include "input/TfrmWaterDepth.h"

#include <cstddef>
#include <iterator>

#include <QEvent>

#include "MethodRules.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "host/TWindowHost.h"
#include "ui_TfrmWaterDepth.h"

namespace {

// Method codes start at 1 and the arrays at 0: code 1 maps to slot 0 and kMethodCount to slot
// kMethodCount - 1. Callers must pass a code of at least 1.
constexpr std::size_t Index(int code)
{
    return static_cast<std::size_t>(code - 1);
}

// The window's controls of each method, in method-code order: its load-settlement option, its
// capacity check box and its "LS" mark.
struct TMethodControls
{
    int code;
    // These are pointers to members of the generated form, so one constant table serves every
    // window; the constructor reads each one through (*ui).*opt.
    QRadioButton* Ui::TfrmWaterDepth::*opt;
    QCheckBox* Ui::TfrmWaterDepth::*check;
    QLabel* Ui::TfrmWaterDepth::*ls;
};
using Form = Ui::TfrmWaterDepth;
// Rows must stay in method-code order, because Index(code) picks a row by position;
// EveryMethodHasItsControls enforces this.
constexpr TMethodControls kMethodControls[] = {
    {MethodCode::kFhwa, &Form::OptFHWA, &Form::CheckBox1, &Form::Label21},
    {MethodCode::kUsace, &Form::OptUSCOE, &Form::CheckBox2, &Form::Label22},
    {MethodCode::kLambda, &Form::OptLamda, &Form::CheckBox3, &Form::Label23},
    {MethodCode::kApi, &Form::OptAPI, &Form::CheckBox4, &Form::Label24},
    {MethodCode::kUserSpecified, &Form::OptUserSpecified, &Form::CheckBox5, &Form::Label25},
    {MethodCode::kNgi, &Form::OptNGI, &Form::CheckBox6, &Form::Label26},
    {MethodCode::kIcpMtd, &Form::OptMTD, &Form::CheckBox7, &Form::Label27},
    {MethodCode::kFugro, &Form::OptFugro, &Form::CheckBox8, &Form::Label28},
    {MethodCode::kUwa, &Form::OptUWA, &Form::CheckBox9, &Form::Label29},
};

// Fails the build unless there is one row per method and row i holds code i + 1. A missing, extra
// or reordered row is therefore caught before Index can hand a method another method's controls.
constexpr bool EveryMethodHasItsControls()
{
    if (std::size(kMethodControls) != static_cast<std::size_t>(kMethodCount)) {
        return false;
    }
    for (int code = 1; code <= kMethodCount; ++code) {
        if (kMethodControls[Index(code)].code != code) {
            return false;
        }
    }
    return true;
}
static_assert(EveryMethodHasItsControls());

} // namespace

TfrmWaterDepth::TfrmWaterDepth(TWindowHost& host)
    : TInputWindow(host, EInputWindow::ComputationMethod)
    , ui(std::make_unique<Ui::TfrmWaterDepth>())
{
    // Must come first: it creates the controls that the member pointers below read.
    SetUpForm(*ui);
    for (const TMethodControls& c : kMethodControls) {
        m_opt[Index(c.code)] = (*ui).*c.opt;
        m_check[Index(c.code)] = (*ui).*c.check;
        m_ls[Index(c.code)] = (*ui).*c.ls;
    }
    // The group box passes its mouse releases to eventFilter, which turns them into
    // GroupBox2Click.
    ui->GroupBox2->installEventFilter(this);
    // Both steps use m_opt, m_check and m_ls, so they run only after the loop has filled them.
    DeclareBindings();
    ConnectHandlers();
}

TfrmWaterDepth::~TfrmWaterDepth() = default;

void TfrmWaterDepth::DeclareBindings()
{
    TRadioBinding::TButtons methods;
    for (int code = 1; code <= kMethodCount; ++code) {
        methods.emplace_back(m_opt[Index(code)], code);
    }
    // Kept so that ShowWindows can ask which method option is checked without reading the project.
    m_method = &BindRadio(Field(&TProgramData::LoadSettlementMethod), methods);
    for (int code = 1; code <= kMethodCount; ++code) {
        // MethodFlags is indexed by the code itself, unlike the arrays: code 3 binds m_check[2] to
        // MethodFlags[3].
        BindCheck(m_check[Index(code)], [code](TProgramData& project) -> int& {
            return project.MethodFlags[static_cast<std::size_t>(code)];
        });
    }
    BindRadio(Field(&TProgramData::LoadDirection),
              {{ui->OptCompression, LoadDirectionCode::kCompression},
               {ui->OptTension, LoadDirectionCode::kTension}});
    BindNumber(ui->deREDUCT, Field(&TProgramData::TensionFactor));
    BindRadio(Field(&TProgramData::ClayCondition),
              {{ui->OptDrain, ClayConditionCode::kDrained},
               {ui->OptUndrain, ClayConditionCode::kUndrained}},
              ui->OptUndrain);
    BindRadio(Field(&TProgramData::TzFactorOption),
              {{ui->OptHigh, TzFactorOptionCode::kUnfactored},
               {ui->OptLow, TzFactorOptionCode::kReduced}},
              ui->OptHigh);
    BindRadio(Field(&TProgramData::CriticalDepthOption),
              {{ui->RadioButton1, CriticalDepthOptionCode::kByDensity},
               {ui->RadioButton2, CriticalDepthOptionCode::kByStress},
               {ui->RadioButton3, CriticalDepthOptionCode::kUserDepth}});
    BindNumber(ui->DataEdit1, Field(&TProgramData::CriticalDepth));
}

void TfrmWaterDepth::ConnectHandlers()
{
    // The rules follow each control's state, whatever changed it: a click, a key, an
    // assistive tool's toggle, the program.
    for (QRadioButton* opt : m_opt) {
        // toggled fires for the option switched off as well as the one switched on, so a switch
        // runs ShowWindows twice. Both runs read the final state, so they agree.
        connect(opt, &QRadioButton::toggled, this, &TfrmWaterDepth::OptMethodClick);
    }
    for (QCheckBox* box : m_check) {
        connect(box, &QCheckBox::toggled, this, &TfrmWaterDepth::CheckBoxClick);
    }
    for (QRadioButton* b : {ui->RadioButton1,
                            ui->RadioButton2,
                            ui->RadioButton3,
                            ui->OptCompression,
                            ui->OptHigh,
                            ui->OptDrain,
                            ui->OptTension,
                            ui->OptLow,
                            ui->OptUndrain}) {
        connect(b, &QRadioButton::toggled, this, &TfrmWaterDepth::ShowWindows);
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmWaterDepth::Button1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmWaterDepth::Button3Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmWaterDepth::CloseClick);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmWaterDepth::CloseClick);
}

// ---- handlers ---------------------------------------------------------------------------------

void TfrmWaterDepth::OptMethodClick()
{
    ShowWindows();
}

void TfrmWaterDepth::CheckBoxClick()
{
    ShowWindows();
}

void TfrmWaterDepth::Button1Click()
{
    // Each box that changes emits toggled and runs ShowWindows. The last call covers the case
    // where every box was already checked.
    for (QCheckBox* box : m_check) {
        box->setChecked(true);
    }
    ShowWindows();
}

void TfrmWaterDepth::Button3Click()
{
    for (QCheckBox* box : m_check) {
        box->setChecked(false);
    }
    ShowWindows(); // checks the load-settlement method's box again
}

void TfrmWaterDepth::GroupBox2Click()
{
    // Sets the flags of the checked boxes at once; the full store is done on leaving.
    TProgramData& project = Data();
    // Only raises flags to 1 and never clears one; an unchecked box reaches the project only when
    // the window is left.
    bool changed = false;
    for (int code = 1; code <= kMethodCount; ++code) {
        int& flag = project.MethodFlags[static_cast<std::size_t>(code)];
        if (m_check[Index(code)]->isChecked() && flag != 1) {
            flag = 1;
            changed = true;
        }
    }
    // Stored here, the change would not show as one when the window is left.
    if (changed) {
        Host().SetModified(true);
    }
}

void TfrmWaterDepth::CloseClick()
{
    CloseWindow();
}

bool TfrmWaterDepth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->GroupBox2 && event->type() == QEvent::MouseButtonRelease) {
        GroupBox2Click();
    }
    // The event is never consumed: after the flags are set, the release still reaches the group
    // box.
    return TInputWindow::eventFilter(watched, event);
}

// ---- enabling ---------------------------------------------------------------------------------

void TfrmWaterDepth::ShowWindows()
{
    // 0 when no option is checked, and then no mark shows and no box is forced. With method 4
    // (API), only Label24 shows and CheckBox4 gets checked.
    const int method = m_method->Checked().value_or(0);
    for (int code = 1; code <= kMethodCount; ++code) {
        m_ls[Index(code)]->setVisible(code == method);
    }
    if (method != 0) {
        m_check[Index(method)]->setChecked(true);
    }
    // CheckBox2 is the USACE row's box. The critical-depth choice applies only with USACE, and the
    // user depth entry also needs RadioButton3.
    const bool usace = ui->CheckBox2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->RadioButton1,
                                                      ui->RadioButton2,
                                                      ui->RadioButton3,
                                                      ui->Label13}) {
        w->setEnabled(usace);
    }
    ui->DataEdit1->setEnabled(usace && ui->RadioButton3->isChecked());
    // The clay condition needs the ICP/MTD box to be both checked and enabled.
    const bool clay = ui->CheckBox7->isChecked() && ui->CheckBox7->isEnabled();
    ui->OptDrain->setEnabled(clay);
    ui->OptUndrain->setEnabled(clay);
    // Built from the boxes rather than the project, so the tension factor's enabling follows ticks
    // not yet stored. Slot 0 stays 0 from value-initialisation.
    TMethodFlags flags{};
    for (int code = 1; code <= kMethodCount; ++code) {
        flags[static_cast<std::size_t>(code)] = m_check[Index(code)]->isChecked() ? 1 : 0;
    }
    const bool reduct = TensionFactorUsed(
        ui->OptTension->isChecked() ? LoadDirectionCode::kTension : LoadDirectionCode::kCompression,
        flags);
    ui->deREDUCT->setEnabled(reduct);
    ui->Label5->setEnabled(reduct);
}

// ---- load and store ---------------------------------------------------------------------------

void TfrmWaterDepth::LoadControls()
{
    // Runs on every activation, after the base has loaded the bindings, so ShowWindows sees the
    // loaded values.
    MoveToTop(0);
    ShowWindows();
}

bool TfrmWaterDepth::StoreControls()
{
    TProgramData& project = Data();
    // Runs after the bindings were stored, so a factor entered for a compression load is replaced
    // by 1.
    if (project.LoadDirection != LoadDirectionCode::kTension) {
        project.TensionFactor = 1.0L;
    }
    // TaperAngleKept decides from the load-settlement method and the FHWA flag whether the taper
    // angle survives; otherwise it is reset to 0.
    if (!TaperAngleKept(project.LoadSettlementMethod, project.MethodFlags[MethodCode::kFhwa])) {
        project.TaperAngle = 0;
    }
    // An open pile-material window shows at once what the method allows there.
    if (TInputWindow* material = FindOpenWindow(Host(), EInputWindow::PileMaterial)) {
        // Reloads that window from the data just stored.
        material->FormActivate();
    }
    ShowUserValueColumns(Host().Tables(), ui->OptUserSpecified->isChecked());
    // Its result becomes StoreControls' answer: true tells the base that the soil tables changed.
    return ConvertSiltLayersToSand(project.MethodFlags, Host().Tables());
}
