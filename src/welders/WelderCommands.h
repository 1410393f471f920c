#pragma once
// What the welder commands do to the register, apart from the windows they
// open: which commands are enabled for a focus, a view norm and a register,
// the content a new qualification gets in its norm world, adding, pasting
// and deleting welders and qualifications, the date commands of a
// qualification, and the extension of six-month confirmations and
// validities over a selection with an entry in the extension protocol.
// The data module of the welder screens (welderui) runs them from its
// commands; everything here works on data nodes only, so the rules are
// tested without widgets.
//
// Which property pages the welder page shows for a selection is computed by
// TMorvEditPropsCalcer: the page tests the bits of TEditProps::State.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>

namespace morv {

class TAllQualiData;
class TBaseItem;
class TSelectionList;
class TWelder;
class TWeldQuali;

// ------------------------------------------------------------ property pages

// The members carry their bit values: the welder page tests bits 1 and 2.
enum TEditPropsState : std::uint8_t { etVisWelder = 1, etVisQuali = 2, etVisFilter = 4 };

class TEditPropsStates {
 public:
  bool Contains(TEditPropsState AState) const { return (FBits & AState) != 0; }
  void Include(TEditPropsState AState) { FBits = std::uint8_t(FBits | AState); }
  void Clear() { FBits = 0; }
  bool isEmpty() const { return FBits == 0; }
  int Bits() const { return FBits; }

 private:
  std::uint8_t FBits = 0;
};

struct TEditProps {
  TEditPropsStates State;
  bool Multi = false;
  void Clear() {
    State.Clear();
    Multi = false;
  }
};

class TMorvEditPropsCalcer {
 public:
  // The filter page always; the welder page when the first selected item is
  // a "Welder", the qualification page when it is a "Qualification"; Multi
  // for more than one selected item.
  static TEditProps CalcWelder(const TSelectionList* ASelection);
};

// ------------------------------------------------------------ enabling

// The commands of the welder module whose enabling depends on the register.
struct TWelderCommandEnabling {
  bool WelderAdd = false;
  bool QualiAdd = false;
  bool QualiEdit = false;
  bool WQDelete = false;
  bool WQCopy = false;
  bool WQPaste = false;
  bool WQSave = false;
  bool PrintWelderList = false;
  bool PrintOperatorList = false;
  bool PrintOtherList = false;
  bool PrintZeugnis = false;
  // The eleven date commands.
  bool Dates = false;
  // The big image of the delete command: "User_Delete" for a focused
  // welder, "Doc_Delete" for a qualification, empty otherwise (unchanged).
  QString DeleteImage;
};

class TWelderCommandRules {
 public:
  // The enabling for the register's focus and active items, a copy in the
  // buffer and the view's world norm ("E", "A", "W", "X").
  static TWelderCommandEnabling Enabling(const TAllQualiData& ARegister, bool AHasCopy, const QString& AViewNorm);
};

// ------------------------------------------------------------ records

class TWelderEdits {
 public:
  // A new qualification as the new command makes it: "Qualification" from
  // the root of the catalogue "WelderQuali", "EA" the world norm,
  // "WorldUnit" the unit system, "WelderType" the type, and by the norm its
  // "ProofNorm" ("ISO 9606-1" welders or "ISO 14732" operators for "E",
  // "ASME Sect. IX" for "A", "AWSD1120" for "W", none for "X"), with the
  // English declaration of ASME and AWS. None without the class.
  static std::unique_ptr<TWeldQuali> NewQualification(const QString& AWorldNorm, const QString& AWelderType,
                                                      const QString& AUnitSystem);
  // Appends a new "Welder" to the register's welder list; none without it.
  static TWelder* AddWelder(TAllQualiData& ARegister);
  // Pastes ACopy relative to AFocused: a welder is appended to the welder
  // list with the copy's values (not its qualifications), a qualification
  // to the qualifications of the focused welder, or of the welder of the
  // focused qualification. The new item; none without copy, focus or list.
  static TBaseItem* Paste(TAllQualiData& ARegister, const TBaseItem* ACopy, const TBaseItem* AFocused);
  // The question before AItem is deleted: for a welder AWelderQuestion,
  // followed by two line breaks and AQualisWarning when it has
  // qualifications; for a qualification AItemQuestion.
  static QString DeleteQuestion(const TBaseItem* AItem, const QString& AWelderQuestion,
                                const QString& AQualisWarning, const QString& AItemQuestion);
  // Deletes a welder (with its qualifications) or a qualification. The
  // register's focus, active items and selection let go of it first, so
  // that no view keeps pointing at it. False for anything else.
  static bool Delete(TAllQualiData& ARegister, TBaseItem* AItem);
};

// ------------------------------------------------------------ dates

enum class TWelderDateCommand : std::uint8_t {
  WeldingNone,
  WeldingToday,
  WeldingDelete,
  ExtensionApply,
  ExtensionToday,
  ExtensionDelete,
  ProofApply,
  ProofToday,
  ProofDelete,
  OtherCertToday,
  OtherCertDelete,
};

class TWelderDates {
 public:
  // Runs the date command on AQuali with today's date (DateUtils' Today).
  // The "Apply" commands start from the stored date, else from the exam
  // date less one day, and store the end of the period from there.
  static void Apply(TWeldQuali* AQuali, TWelderDateCommand ACommand);
};

// ------------------------------------------------------------ extensions

// The entries of the extension page.
struct TExtensionInput {
  QString Name;
  QString Title;
  QString Job;
  // Day numbers (from 30 December 1899); below 1: no date.
  double FromDate = 0;
  double DateOfExtension = 0;
};

struct TExtensionResult {
  int Selected = 0;
  int Extended = 0;
  // The numbered dialog shown at the end (301, 302), 0 for none.
  int EndDialog = 0;
  // The user did not confirm the extension of several items.
  bool Cancelled = false;
};

// Why an extension is asked about before it is logged: the next period
// follows the last one, so a period that lapsed (long ago or days ago), or
// one that still runs for months, gives an end the user rarely means. A
// period that lapsed is not confirmed afterwards: the question about it
// defaults to not logging.
enum class TExtensionDoubt {
  // the new period would end before the day the extension is given
  edEndsInThePast,
  // the present period still runs for months after that day
  edPeriodStillRuns,
  // the present period ran out before that day: the days between its end
  // and the confirmation were confirmed by nobody, and logging it would
  // bridge them
  edPeriodLapsed,
};

struct TExtensionQuestion {
  TWeldQuali* Quali = nullptr;
  TExtensionDoubt Doubt = TExtensionDoubt::edEndsInThePast;
  // the end of the present period, the end the extension would give and
  // the day it is given (for edPeriodLapsed the days after PresentEnd up to
  // GivenOn are the gap nobody confirmed)
  QDate PresentEnd;
  QDate NewEnd;
  QDate GivenOn;
};

class TWelderExtension {
 public:
  // A present period that runs longer than this many months after the day
  // of the extension is "still running" (an early confirmation by mistake,
  // such as a second click on the same day).
  static constexpr int kStillRunsMonths = 2;
  // The doubt about extending AQuali from AStart on AGivenOn (no date:
  // today); none when the extension is plainly meant.
  static std::optional<TExtensionQuestion> Doubt(TWeldQuali* AQuali, const QString& AType, const QDate& AStart,
                                                 const QDate& AGivenOn);

  // "ExtSixMonth" or "ExtValidity".
  static const QString kSixMonth;
  static const QString kValidity;

  // Extends every qualification of ASelection that admits AType, in
  // selection order: with APlan1 from the day after the qualification's
  // present end (SixMonth or ValidUntil), else from AInput.FromDate. An
  // item without a start date is skipped. For several items the numbered
  // dialog 300 is asked first (only Yes goes on) and 301 or 302 reports at
  // the end; AShowDialog shows a numbered dialog and answers its result.
  // With AAsk, an item with a doubt (see Doubt) is extended only when AAsk
  // answers true for it; without AAsk it is extended.
  static TExtensionResult Extend(TSelectionList* ASelection, const QString& AType, bool APlan1,
                                 const TExtensionInput& AInput, const std::function<int(int)>& AShowDialog,
                                 const std::function<bool(const TExtensionQuestion&)>& AAsk = {});
};

}  // namespace morv
