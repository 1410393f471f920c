#include "shell/AlarmDaysCheck.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "controls/edits/IntegerEdit.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "shell/OptionsPage.h"
#include "welders/Alarms.h"

namespace morv {

namespace {

QString AlarmText(const char* AId, const char* AFallback) {
  const QString text = Lingua().Text(QStringLiteral("New"), QString::fromLatin1(AId));
  return text.isEmpty() ? QString::fromUtf8(AFallback) : text;
}

}  // namespace

int AlarmDaysFault(const std::array<int, 3>& ADays) {
  for (int i = 0; i < 3; ++i)
    if (ADays[std::size_t(i)] < 0) return i;
  if (ADays[2] < ADays[1]) return 2;
  if (ADays[1] < ADays[0]) return 1;
  return -1;
}

// ------------------------------------------------------------------ the options page's alarm days

void TffOptions::BuildWelders() {
  QWidget* client = ClientOf(pnlWelders);
  auto* lay = new QVBoxLayout(client);
  struct TGroup {
    const char* Name;
    QGroupBox** Box;
    TIntegerEdit** Edits[3];
    const char* EditNames[3];
    const char* Pictures[3];
  };
  const TGroup groups[] = {
      {"GBox1",
       &GBox1,
       {&eSixM_Passed, &eSixM_Alarm, &eSixM_Warning},
       {"eSixM_Passed", "eSixM_Alarm", "eSixM_Warning"},
       {"smile-red-filled", "six-month-red", "six-month-yellow"}},
      {"GBox2",
       &GBox2,
       {&eTest_Passed, &eTest_Alarm, &eTest_Warning},
       {"eTest_Passed", "eTest_Alarm", "eTest_Warning"},
       {"smile-red-filled", "certificate-red", "certificate-yellow"}},
      {"GBox3",
       &GBox3,
       {&eOtherCert_Passed, &eOtherCert_Alarm, &eOtherCert_Warning},
       {"eOtherCert_Passed", "eOtherCert_Alarm", "eOtherCert_Warning"},
       {"smile-red-filled", "certificate-red", "certificate-yellow"}},
  };
  for (const TGroup& g : groups) {
    auto* box = new QGroupBox(client);
    box->setObjectName(QString::fromLatin1(g.Name));
    *g.Box = box;
    auto* grid = new QGridLayout(box);
    grid->setColumnMinimumWidth(0, ScaleDPI(this, 24));
    for (int i = 0; i < 3; ++i) {
      auto* pic = new QLabel(box);
      pic->setObjectName(QString::fromLatin1(g.Pictures[i]));
      pic->setFixedSize(ScaleDPI(this, 20), ScaleDPI(this, 20));
      FAlarmPictures << pic;
      auto* caption = new QLabel(box);
      auto* edit = new TIntegerEdit(box);
      edit->setObjectName(QString::fromLatin1(g.EditNames[i]));
      edit->setFixedWidth(ScaleDPI(this, 60));
      *g.Edits[i] = edit;
      auto* days = new QLabel(box);
      FAlarmCaptions << caption << days;
      grid->addWidget(pic, i, 0);
      grid->addWidget(caption, i, 1);
      grid->addWidget(edit, i, 2);
      grid->addWidget(days, i, 3);
    }
    grid->setColumnStretch(4, 1);
    lay->addWidget(box);
  }
  lay->addStretch(1);
}

void TffOptions::SaveAlarmDays() {
  TAlarmDays* tables[] = {&TWeldersAlarmUtils::SixMonthDays(), &TWeldersAlarmUtils::ValidCertDays(),
                          &TWeldersAlarmUtils::OtherCertDays()};
  TIntegerEdit* edits[3][3] = {{eSixM_Passed, eSixM_Alarm, eSixM_Warning},
                               {eTest_Passed, eTest_Alarm, eTest_Warning},
                               {eOtherCert_Passed, eOtherCert_Alarm, eOtherCert_Warning}};
  // a group that breaks the rule of the alarm days keeps its days stored before, said once per text
  QString refused;
  for (int g = 0; g < 3; ++g) {
    const TAlarmDays days{edits[g][0]->Value(), edits[g][1]->Value(), edits[g][2]->Value()};
    const int fault = AlarmDaysFault(days);
    if (fault < 0) {
      *tables[g] = days;
    } else if (refused.isEmpty()) {
      const QGroupBox* box[] = {GBox1, GBox2, GBox3};
      refused = ReplacePlaceholders(
          AlarmText("xlT_msg_AlarmDaysRefused",
            "\"%s\": \"%s %s days\" is not taken. Days are 0 or more, and the warning comes no later than "
            "the alarm, the alarm no later than the expiry. The days stored before apply until this is corrected."),
          {box[g]->title(), FAlarmCaptions[(g * 3 + fault) * 2]->text(), edits[g][fault]->text().trimmed()});
    }
  }
  if (refused.isEmpty()) {
    FReportedAlarmDays.clear();
  } else if (refused != FReportedAlarmDays) {
    FReportedAlarmDays = refused;
    MorvMsgDlg(refused, mtWarning, {mbOK});
  }
}

}  // namespace morv
