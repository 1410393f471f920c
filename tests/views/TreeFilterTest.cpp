// The filter strip above the WPS list and the PQR register: fields from a
// catalogue entry or a field describer, both forms, the order of the mode
// handler, and the criteria it hands to the list's data filter.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>
#include <memory>

#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "lang/filters/DataFilter.h"
#include "views/RegisterViews.h"
#include "views/fields/FieldDescriber.h"
#include "views/filter/TreeFilter2.h"

using namespace morv;

namespace {

// A WPS list of three rows and the catalogue entry of its row.
struct FilterFixture : ::testing::Test {
  // Each test gets new data, and the list is given to the filter before the filter goes to the
  // strip. The strip has no fields yet after this; a test calls LoadMatrix() itself.
  FilterFixture() {
    TMatrixItem* root = matrix.Root();
    struct Field {
      const char* name;
      const char* visible;
      const char* filter;
    };
    // WPS_Order: "t" is no "T"; WPS_DrawingNo: not shown in the tree
    for (const Field& f :
         {Field{"WPS_No", "1", "T"}, Field{"WPS_Customer", "1", "PT"}, Field{"WPS_Order", "1", "t"},
          Field{"WPS_Product", "1", "T"}, Field{"WPS_DrawingNo", "0", "T"}}) {
      TMatrixItem* item = root->Items().AddNew();
      item->SetS(QStringLiteral("DataName"), QString::fromLatin1(f.name));
      item->SetS(QStringLiteral("TreeVisible"), QString::fromLatin1(f.visible));
      item->SetS(QStringLiteral("Filter"), QString::fromLatin1(f.filter));
    }
    list = new TItemList(&owner, QStringLiteral("WPSFileDataList"));
    Row("W-101", "Welding Works Ltd", "Boiler");
    Row("W-202", "Acme", "Frame welded");
    Row("X-303", "Bridge Co", "Girder");
    filter.SetDataToFilter(list);
    strip.SetDataFilter(&filter);
  }

  // The row is made without a parent and handed to the list, then gets its values.
  void Row(const char* no, const char* customer, const char* product) {
    auto* row = new TBaseItem(nullptr, QStringLiteral("WPSFile"));
    list->Add(row);
    Value(row, "WPS_No", no);
    Value(row, "WPS_Customer", customer);
    Value(row, "WPS_Product", product);
    // Shown() reads this flag from every row without a null check, so each row must carry it from
    // the start; "0" stands for a row that is shown.
    Value(row, "Filtered", "0", TValueTypeEnum::vtBool);
  }
  static void Value(TBaseData* AParent, const char* AName, const char* AText,
                    TValueTypeEnum AType = TValueTypeEnum::vtString) {
    auto* v = new TValueData(AParent, QString::fromLatin1(AName));
    AParent->AddToValueList(v);
    v->SetVType(AType);
    v->SetSilent(QString::fromUtf8(AText));
  }
  // The numbers of the rows shown.
  QStringList Shown() const {
    QStringList shown;
    for (int i = 0; i < list->Count(); ++i) {
      const TBaseData* row = list->Items(i);
      // The filter marks rows and doesn't remove them: a hidden row is still part of Count(), and
      // only its flag tells it apart.
      if (!row->ValueD(QStringLiteral("Filtered"))->GetAsBoolean())
        shown << row->ValueD(QStringLiteral("WPS_No"))->S();
    }
    return shown;
  }
  // Writes each criterion of the filter's "Fields" list as "name=text", such as "WPS_No=wel". The
  // result is empty both when there is no such list and when the list holds no criteria;
  // Operation() tells the two apart where a test needs it.
  QStringList Criteria() const {
    QStringList out;
    if (const TFilterItemList* l = filter.FindFilter(QStringLiteral("Fields")))
      for (const TFilterItem& i : *l) out << i.DataName + u'=' + i.FilterValue;
    return out;
  }
  QString Operation() const {
    const TFilterItemList* l = filter.FindFilter(QStringLiteral("Fields"));
    return l ? l->Operation : QString();
  }

  // Members are destroyed in reverse order, so the strip goes before the filter it was given, and
  // the filter before the list's owner. Keep this order when adding members.
  TMatrix matrix{QStringLiteral("WPSFileDataFix")};
  TBaseData owner{nullptr, QStringLiteral("Pool")};
  TItemList* list = nullptr;
  TWPSFileFilter filter;
  TffTreeFilter2 strip;
};

}  // namespace

TEST_F(FilterFixture, CatalogueFieldsAreTheVisibleChildrenWithACapitalT) {
  strip.LoadMatrix(matrix.Root());
  QStringList names;
  for (const TFilterEdit* e : strip.EditList()) names << e->MorvDataName;
  // Of the five fields three remain: "PT" counts because it contains a capital T, while "t" and
  // the field with TreeVisible "0" drop out. The edits keep the order of the entry's children.
  EXPECT_EQ(names, (QStringList{"WPS_No", "WPS_Customer", "WPS_Product"}));
  EXPECT_EQ(strip.RootMatrixItem(), matrix.Root());
  EXPECT_EQ(strip.GetFilterDlgState(), fsSingle);
  // The strip is never shown here, so isVisible() would be false for both panels; isHidden() tells
  // which one was hidden on purpose.
  EXPECT_FALSE(strip.pnlFilterShort->isHidden());
  EXPECT_TRUE(strip.pnlFilterLong->isHidden());
  // The button offers the form that is not on screen, so it holds the long form's action while the
  // short form is shown.
  EXPECT_EQ(strip.btnFilterKind->defaultAction(), strip.acFilterLong);
}

TEST_F(FilterFixture, ShortFormLooksForOneTextInEveryFieldJoinedWithOr) {
  strip.LoadMatrix(matrix.Root());
  // Setting the text is enough to build the criteria; no further call or event loop is needed. The
  // lower-case "wel" must also find "Welding Works Ltd", so the comparison ignores case.
  strip.eFilter->setText(QStringLiteral("wel"));
  EXPECT_EQ(Criteria(), (QStringList{"WPS_No=wel", "WPS_Customer=wel", "WPS_Product=wel"}));
  EXPECT_EQ(Operation(), "or");
  // the customer of the first row and the product of the second hold "wel"
  EXPECT_EQ(Shown(), (QStringList{"W-101", "W-202"}));

  // the clear button shows every row again at once
  strip.eFilter->RightButton()->trigger();
  EXPECT_TRUE(strip.eFilter->text().isEmpty());
  // An empty text leaves no criteria at all, not three with an empty value.
  EXPECT_TRUE(Criteria().isEmpty());
  EXPECT_EQ(Shown(), (QStringList{"W-101", "W-202", "X-303"}));
}

TEST_F(FilterFixture, LongFormNeedsEveryFilledFieldJoinedWithAnd) {
  strip.LoadMatrix(matrix.Root());
  strip.acFilterLong->trigger();
  ASSERT_EQ(strip.GetFilterDlgState(), fsMulti);
  EXPECT_TRUE(Criteria().isEmpty());  // nothing filled: every row passes
  // The operation changes with the form itself, even while no field is filled.
  EXPECT_EQ(Operation(), "and");
  EXPECT_EQ(Shown().size(), 3);

  strip.EditList().at(1)->setText(QStringLiteral("co"));
  // Only filled fields give a criterion: index 1 is WPS_Customer, and the two empty edits add
  // nothing.
  EXPECT_EQ(Criteria(), QStringList{"WPS_Customer=co"});
  // "co" is found in "Bridge Co" but in neither "Welding Works Ltd" nor "Acme".
  EXPECT_EQ(Shown(), QStringList{"X-303"});
  strip.EditList().at(0)->setText(QStringLiteral("W-"));
  EXPECT_EQ(Criteria(), (QStringList{"WPS_No=W-", "WPS_Customer=co"}));
  // "W-" fits W-101 and W-202, "co" fits only X-303, so no row meets both. Joined with "or" all
  // three would be shown.
  EXPECT_TRUE(Shown().isEmpty());

  // a text typed in one form stays, and only the current form's texts count
  strip.eFilter->setText(QStringLiteral("girder"));
  EXPECT_EQ(Criteria(), (QStringList{"WPS_No=W-", "WPS_Customer=co"}));
  strip.acFilterShort->trigger();
  EXPECT_EQ(Criteria(), (QStringList{"WPS_No=girder", "WPS_Customer=girder", "WPS_Product=girder"}));
  EXPECT_EQ(Shown(), QStringList{"X-303"});
  // The long form's text survives the switch although it no longer counts.
  EXPECT_EQ(strip.EditList().at(1)->text(), "co");
}

TEST_F(FilterFixture, ModeHandlerRunsAfterTheSwitchToShortAndBeforeTheSwitchToLong) {
  strip.LoadMatrix(matrix.Root());
  QStringList seen;
  strip.SetOnFilterDlgStateChanged([&](TObject* ASender) {
    // The cast turns the strip's address into that of its TObject base, which is what the handler
    // receives.
    EXPECT_EQ(ASender, static_cast<TObject*>(&strip));
    seen << QStringLiteral("%1 short:%2 long:%3")
                .arg(strip.GetFilterDlgState() == fsSingle ? "single" : "multi")
                .arg(strip.pnlFilterShort->isHidden() ? "hidden" : "shown")
                .arg(strip.pnlFilterLong->isHidden() ? "hidden" : "shown");
  });
  strip.SetFilterDlgState(fsMulti);
  strip.SetFilterDlgState(fsSingle);
  // On the way to the long form the state is already multi while the panels are still the old
  // ones; on the way back the panels have been switched before the call. A handler that looks at
  // the panels therefore sees the short form both times and must ask the state instead.
  EXPECT_EQ(seen, (QStringList{"multi short:shown long:hidden", "single short:shown long:hidden"}));
  EXPECT_FALSE(strip.pnlFilterShort->isHidden());
  ASSERT_TRUE(strip.GetOnFilterDlgStateChanged());
}

TEST_F(FilterFixture, DescriberFieldsInOrderWithTheirCaptions) {
  struct TFixDescriber : TMorvFieldDescriber {
    void Init() override {
      for (const char* n : {"PQR_No", "PQR_Norm", "PQR_Material"}) {
        TMorvField* f =
            Add(QString::fromLatin1(n), std::make_unique<TMorvField>(QString::fromLatin1(n), 80, "", ""));
        f->Caption = QStringLiteral("Caption of ") + QString::fromLatin1(n);
      }
      // The look-ups need the fields added above, so this stays after the loop. The list sets both
      // choice and order: PQR_Material comes first, PQR_Norm is left out, and the null entry must
      // be skipped, which leaves two edits.
      UserFilter = {byDataName("PQR_Material"), nullptr, byDataName("PQR_No")};
    }
  } describer;
  describer.Init();
  TffTreeFilter2 pqr;
  pqr.LoadFieldDescriber(&describer);
  ASSERT_EQ(pqr.EditList().size(), 2);
  EXPECT_EQ(pqr.EditList().at(0)->MorvDataName, "PQR_Material");
  EXPECT_EQ(pqr.EditList().at(0)->toolTip(), "Caption of PQR_Material");
  EXPECT_EQ(pqr.EditList().at(1)->placeholderText(), "Caption of PQR_No");
}

TEST_F(FilterFixture, WithoutADataFilterNothingIsFiltered) {
  TffTreeFilter2 bare;
  bare.LoadMatrix(matrix.Root());
  // Typing and switching the form must both cope with a missing data filter.
  bare.eFilter->setText(QStringLiteral("wel"));
  bare.SetFilterDlgState(fsMulti);
  EXPECT_EQ(bare.DataFilter(), nullptr);
  EXPECT_EQ(Shown().size(), 3);
}

TEST(TreeFilterRegistration, EachNameGetsItsListsFilter) {
  // The names must be registered before the environment is asked for them.
  registerViews();
  TqorEnvironment env{EnvObjects()};
  struct Case {
    const char* name;
    TMorvDataFilter* filter;
  };
  for (const Case& c :
       {Case{"ffPropsFilterMulti_WPS", &WPSFileFilter()}, Case{"ffPropsFilterMulti_PQR", &PQRDataFilter()}}) {
    SCOPED_TRACE(c.name);
    const TqorEnvObjectItem* entry = EnvObjects().Find(QString::fromLatin1(c.name));
    ASSERT_TRUE(entry);
    EXPECT_LT(entry->CreatePriority, 0);  // made on first request only
    // The strip becomes a child of this widget, which deletes it at the end of each round.
    QWidget host;
    auto* strip = env.CreateObj<TffTreeFilter2>(QString::fromLatin1(c.name), &host);
    ASSERT_TRUE(strip);
    // Compares addresses: the strip must work on the one filter its accessor returns, not on an
    // equal copy.
    EXPECT_EQ(strip->DataFilter(), c.filter);
    EXPECT_TRUE(dynamic_cast<IFilterTree*>(strip));
    EXPECT_EQ(strip->parent(), &host);
  }
}
