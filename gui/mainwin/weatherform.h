#pragma once
// The weather form: choose a region, a state and a city of the city
// database, see its statistics in the project's units, save edited cities
// into the database, and apply the city to the project (OK). The texts and
// rules are in weatherform_rules.h; the file work in citydb.h.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/regionmap.h"
#include "gui/mainwin/weatherform_rules.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace korvelt {

class weather : public Form {
    Q_OBJECT
public:
    weather();

    // The weather step: the form as the project stands, or unchanged right
    // after a location was applied.
    void showForStep();

    void SelectRegion(int index);  // 0..7
    void Combo1_Click();           // a state picked in the list
    void Combo3_Click();           // a city picked in the list
    void Cancel_Click();
    void Alert_Click();
    void CityDelete_Click();
    void savenew_Click();
    void saveupdate_Click();
    void OK_Click();
    void tutorial_Click();
    void annext_Change(int Index);
    void extdb_Change(int Index);

    // The boxes as a draft.
    WeatherDraft draft() const;

    ControlArray<QRadioButton> Option1{"Option1"};  // 0..7
    ControlArray<QLabel> Region{"Region"};          // 0..7
    ControlArray<ClickLabel> Text12{"Text12"};      // 0..7
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *CityNum, *Text8, *Text10;
    QLineEdit *sttext, *citytext, *WMO, *latitude, *longitude, *timezone, *elev, *HDDV, *CDDV, *CLzoneV;
    QComboBox *Combo1, *Combo3;
    StationMap* Picture1;
    QLabel* MapCredits;  // the attribution lines of the outlines and the station data
    ControlArray<QLabel> Param{"Param"};  // 0..9
    ControlArray<QLabel> unt{"unt"};      // 1..10
    // Monthly rows 1..12: dbave, avestd, dbmax, mxstd, dpave, dpstd, solar, wind.
    std::array<ControlArray<QLineEdit>, kStatRows> stat{
        ControlArray<QLineEdit>{"dbave"}, ControlArray<QLineEdit>{"avestd"}, ControlArray<QLineEdit>{"dbmax"},
        ControlArray<QLineEdit>{"mxstd"}, ControlArray<QLineEdit>{"dpave"},  ControlArray<QLineEdit>{"dpstd"},
        ControlArray<QLineEdit>{"solar"}, ControlArray<QLineEdit>{"wind"}};
    ControlArray<QLineEdit> extdb{"extdb"};    // 1..12
    ControlArray<QLineEdit> annext{"annext"};  // 1..12
    QGroupBox* Frame3;
    QPushButton *savenew, *saveupdate, *CityDelete, *Cancel, *OK;
    QMenu* hlp;
    QAction *help, *Alert;

    int CityRecordNumber = 0;  // record shown, 0 when none
    std::string CityMarker;
    int WeatherEdited = 0;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel) override;

private:
    void rebuild();
    void listStates();
    void listCities(bool pickFirst);
    // occurrence: which record of the city box's name, counted in the city
    // list (0 the first).
    // `show` false finds the record (for the saves and the marker) but
    // leaves the boxes showing the project's own values.
    void loadCity(int occurrence = 0, bool show = true);
    void fill(const WeatherDraft& d);
    void clearValues();
    void setExtremesToZero();
    void highlightRegion();
    void drawMap();
    void Picture1_Click(const QString& state);
    void focusProblem(const WeatherProblem& p);
    void estimateDeviations(int Index, bool annual);
    bool extremesAccepted();
    void numericBox(QLineEdit* box);
    bool draftAccepted(const WeatherDraft& d);
    // A box saved with a city holds a value other than the form showed.
    bool edited() const;
    bool editReadyToSave();
    void refuseTakenName(const std::string& city, const std::string& state, const char* title);
    static bool SameListName(const std::string& a, const std::string& b);
    bool NameTaken(const std::string& city, const std::string& state);
    bool rewrite(RewriteMode mode);
    const RegionContents& regionFile();

    RegionMapFile maps_;
    WeatherDraft loaded_;  // the record as it was shown
    // The boxes as the form opened on the project's own values (empty when
    // the project had none): a box still showing its text is not typed.
    WeatherDraft opened_;
    WeatherDraft shown_;  // the boxes as the form last filled them
    CityRecord record_;
    RegionContents contents_;
    int contentsRegion_ = 0;  // region of contents_, 0 when none read
    bool filling_ = false;    // boxes are set by the form, not typed
    // A month's deviations estimated from an extreme box: the box, and the
    // texts set (Ave. Std. Dev, Max. Std. Dev, DP Std. Dev). While the
    // deviation boxes still hold them, a refusal of them is the extreme's.
    struct Estimate {
        QLineEdit* from = nullptr;
        std::array<std::string, 3> texts;
    };
    std::array<Estimate, kMonths> estimates_;
    const Estimate* estimateInForce(int month) const;
};

}  // namespace korvelt
