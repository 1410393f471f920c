// The welder register parsed on a worker thread at start: the page takes
// the parse when it is still the file's (a file changed, gone or broken
// since is loaded the usual way, with its usual outcome), waits for it with
// a usable window and a strip saying so, and a page closed while the parse
// runs leaves nothing behind that runs into it.

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <future>

#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "data/io/IOXML.h"
#include "lang/io/RegisterPreparse.h"

using namespace morv;
using namespace welderuitest;

namespace {

class RegisterPreparseTest : public WelderPageTest {
 protected:
  void TearDown() override {
    TRegisterPreparse::Discard();
    WelderPageTest::TearDown();
  }
  // Runs the event loop until ADone says so (at most some seconds).
  // The program started again without its page: a new data pool.
  void NewProgram() {
    DropPage();
    FDM->SetData(nullptr);
    FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), nullptr);
    FPool = std::make_unique<TMorvDataPool>();
    FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), FPool.get());
  }
  static bool Until(const std::function<bool()>& ADone) {
    for (int i = 0; i < 500 && !ADone(); ++i) QTest::qWait(10);
    return ADone();
  }
  static void WaitForParse() { ASSERT_TRUE(Until([] { return !TRegisterPreparse::Running(SC_WELDER_FILE); })); }
  // A page made as start-up makes it, not waiting for its start.
  TffWeldersMain* MakePageNoWait(QWidget* AParent = nullptr) {
    auto* page = new TffWeldersMain(AParent);
    page->SetEnvironment(FEnv.get());
    page->AfterInitEnvironment();
    return page;
  }
};

TEST_F(RegisterPreparseTest, TheStartsParseIsTakenOnlyWhileItIsStillTheFiles) {
  struct TCase {
    const char* Name;
    std::function<void()> AfterParse;  // what happens to the file meanwhile
    bool ParsedAgain;  // the load read the file itself
    bool Listed;  // "Adler" is listed
    bool Renamed;  // "Adler" is now "Ahrens"
    bool ReadOnly;
  };
  const auto rewrite = [] {
    QFile f(SC_WELDER_FILE);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    bytes.replace("\"Adler\"", "\"Ahrens\"");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes + "\n\n");
  };
  const auto truncate = [] {
    QFile f(SC_WELDER_FILE);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
  };
  const TCase cases[] = {
      {"untouched", [] {}, false, true, false, false},
      {"rewritten", rewrite, true, false, true, false},
      {"removed", [] { QFile::remove(SC_WELDER_FILE); }, false, false, false, false},
      {"damaged", truncate, true, false, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewProgram();
    CopyFixture();
    TRegisterPreparse::Start(SC_WELDER_FILE);
    WaitForParse();
    c.AfterParse();
    const QByteArray bytes = FileBytes();
    const int parsed = TMorvIOXML::FilesParsed();
    MakePage();
    EXPECT_EQ(TMorvIOXML::FilesParsed() != parsed, c.ParsedAgain);
    EXPECT_EQ(WelderNamed(QStringLiteral("Adler")) != nullptr, c.Listed);
    EXPECT_EQ(WelderNamed(QStringLiteral("Ahrens")) != nullptr, c.Renamed);
    EXPECT_EQ(Reg()->ReadOnly(), c.ReadOnly);
    EXPECT_EQ(FPage->lblReadOnly->isVisibleTo(FPage.get()), c.ReadOnly);
    if (!c.ReadOnly) {
      EXPECT_FALSE(Reg()->GetModified());
    }
    EXPECT_EQ(FMessages.Results.isEmpty(), !c.ReadOnly);
    FMessages.Results.clear();
    if (c.Listed) {
      ASSERT_NE(Reg()->FileStamp(), nullptr);
      EXPECT_EQ(Reg()->FileStamp()->size, bytes.size());
      EXPECT_EQ(Shown().size(), Tree()->ListData().size());
      EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "6");
    }
    EXPECT_TRUE(FPage->CanCloseForm());
    EXPECT_EQ(FileBytes(), bytes);
    // a parse is taken once
    EXPECT_EQ(TRegisterPreparse::Take(SC_WELDER_FILE), nullptr);
  }
}

TEST_F(RegisterPreparseTest, AFileThatCantBeParsedKeepsItsReasonForTheLoad) {
  CopyFixture();
  {
    QFile f(SC_WELDER_FILE);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() - 40);
  }
  TParsedFile parsed;
  parsed.FileName = SC_WELDER_FILE;
  ParseDocumentFile(parsed);
  EXPECT_TRUE(parsed.Error.contains(QStringLiteral("no valid XML"))) << parsed.Error.toStdString();
  TIOFileResult result;
  LoadParsedFile(Reg(), parsed, result, TLoadFileOption::loAll);
  EXPECT_EQ(result.ResultType(), TIOFileResultType::iorErrorLoadingXml);
  EXPECT_EQ(Reg()->FileInfo().FileState(), TFileState::fsError);
  EXPECT_TRUE(Reg()->ReadOnly());
}

TEST_F(RegisterPreparseTest, ThePageWaitsForTheParseInAUsableWindowAndThenShowsTheRegister) {
  CopyFixture();
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  TRegisterPreparse::Start(SC_WELDER_FILE, [open] { open.wait(); });
  FPage.reset(MakePageNoWait());
  FPage->resize(1200, 700);
  FPage->show();
  // the event loop runs while the worker is held
  bool ticked = false;
  QTimer::singleShot(0, FPage.get(), [&ticked] { ticked = true; });
  EXPECT_TRUE(Until([&] { return ticked; }));
  QTest::qWait(30);
  EXPECT_FALSE(FPage->Started());
  // the forms are made meanwhile, and show only with the register
  ASSERT_NE(Tree(), nullptr);
  EXPECT_FALSE(Tree()->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->pnlProps->isVisibleTo(FPage.get()));
  EXPECT_TRUE(FPage->lblReadOnly->isVisibleTo(FPage.get()));
  EXPECT_EQ(FPage->lblReadOnly->text(), QStringLiteral("Loading the welder register …"));
  EXPECT_FALSE(FPage->btnWelderNew->isEnabled());
  // nothing to lose yet
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());

  const int parsed = TMorvIOXML::FilesParsed();
  gate.set_value();
  ASSERT_TRUE(Until([&] { return FPage->Started(); }));
  EXPECT_EQ(TMorvIOXML::FilesParsed(), parsed + 1);
  ASSERT_NE(Tree(), nullptr);
  EXPECT_TRUE(Tree()->isVisibleTo(FPage.get()));
  EXPECT_EQ(Tree()->ListData().size(), Shown().size());
  EXPECT_NE(WelderNamed(QStringLiteral("Adler")), nullptr);
  EXPECT_FALSE(FPage->lblReadOnly->isVisibleTo(FPage.get()));
  EXPECT_FALSE(Reg()->ReadOnly());
  FDM->AL2Update();
  EXPECT_TRUE(FPage->btnWelderNew->isEnabled());
}

TEST_F(RegisterPreparseTest, ClosingTheWindowWhileTheParseRunsLeavesTheRegisterAndItsFileAlone) {
  CopyFixture();
  const QByteArray bytes = FileBytes();
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  TRegisterPreparse::Start(SC_WELDER_FILE, [open] { open.wait(); });
  // a window that closes itself, and with it the page, on its own button's click
  auto* window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(window);
  QPointer<TffWeldersMain> page = MakePageNoWait(window);
  layout->addWidget(page);
  auto* close = new QPushButton(QStringLiteral("Close"), window);
  layout->addWidget(close);
  QObject::connect(close, &QPushButton::clicked, window, [window, page] {
    if (page && page->CanCloseForm()) window->close();
  });
  window->resize(1000, 600);
  window->show();
  QTest::qWait(30);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->Started());
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(Until([&] { return page.isNull(); }));

  gate.set_value();
  WaitForParse();
  QTest::qWait(30);
  // no page took the register: still unread, unchanged, its file as it was
  EXPECT_EQ(Reg()->GetWelders()->Count(), 0);
  EXPECT_TRUE(Reg()->ReadOnly());
  EXPECT_EQ(FileBytes(), bytes);
  // the program's end drops the parse nobody took
  TRegisterPreparse::Discard();
  EXPECT_EQ(TRegisterPreparse::Take(SC_WELDER_FILE), nullptr);
}

}  // namespace
