#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/node/NodePool_p.h"
#include "data/node/PageAreas.h"

using namespace morv;

namespace loadmemorytest {

// An XML text of about ABytes bytes: many small elements with attributes,
// as a register has them.
std::string Document(std::size_t ABytes, int ASeed) {
  std::string s = "<Root>";
  for (int i = 0; s.size() < ABytes; ++i)
    s += "<W N=\"" + std::to_string(i) + "\" S=\"" + std::to_string(ASeed) + "\"><Q V=\"x\"/></W>\r\n";
  return s + "</Root>";
}

// Writes AText as the whole file AName.
bool WriteText(const QString& AName, const std::string& AText) {
  QFile f(AName);
  return f.open(QIODevice::WriteOnly) && f.write(AText.data(), static_cast<qint64>(AText.size())) ==
                                             static_cast<qint64>(AText.size());
}

}  // namespace loadmemorytest

using namespace loadmemorytest;

// The control characters XML does not allow are dropped wherever they stand
// in the 64-byte steps of the search, runs of them too; tab, line feed,
// carriage return and the bytes of multi-byte characters stay. Checked
// against a byte-by-byte reference on random texts.
TEST(LoadFile, DroppingControlCharactersMatchesTheByteByByteRule) {
  const auto reference = [](const QByteArray& AIn) {
    QByteArray out;
    for (const char c : AIn) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D) out += c;
    }
    return out;
  };
  std::vector<QByteArray> cases = {
      QByteArray(),
      QByteArray("\x01"),
      QByteArray("abc\tdef\r\nghi"),
      QByteArray("0123456789abcde\x0B" "0123456789abcdef", 32),  // last of the first step
      QByteArray("0123456789abcdef\x0C" "123", 20),               // first of the second step
      QByteArray("\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F" "end"),
      QByteArray("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\x7F \x08"),  // UTF-8, DEL stays
  };
  std::mt19937 rng(11);
  for (int i = 0; i < 50; ++i) {
    QByteArray random(static_cast<qsizetype>(rng() % 200), '\0');
    for (char& c : random) {
      const unsigned r = rng() % 10;
      c = static_cast<char>(r == 0 ? rng() % 0x20 : r == 1 ? 0x80 + rng() % 0x80 : 'a' + rng() % 26);
    }
    cases.push_back(random);
  }
  for (const QByteArray& in : cases) {
    QByteArray viaArray = in;
    TMorvIOXML::DropInvalidControlChars(viaArray);
    EXPECT_EQ(viaArray, reference(in)) << in.toHex().constData();
    QByteArray raw = in;
    raw.detach();
    raw.truncate(static_cast<qsizetype>(TMorvIOXML::DropInvalidControlChars(raw.data(), std::size_t(raw.size()))));
    EXPECT_EQ(raw, reference(in)) << in.toHex().constData();
  }
}

// A big file parses whole: the stamp is of the bytes on the disk (before
// the control characters went), and the parsed file may die on another
// thread.
TEST(LoadFile, ABigFileParsesWholeAndItsStampIsOfTheBytesOnDisk) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("Big.xml"));
  std::string text = Document(9 * 1024 * 1024, 5);
  text.insert(text.size() / 2 + 7, "\x01\x02");  // inside an element's text or between elements
  const auto at = text.find("<W N=\"1000\"");
  text.insert(at, "\x0B");
  ASSERT_TRUE(WriteText(name, text));
  auto parsed = std::make_unique<TParsedFile>();
  parsed->FileName = name;
  ParseDocumentFile(*parsed);
  ASSERT_TRUE(parsed->Error.isEmpty()) << parsed->Error.toStdString();
  EXPECT_EQ(parsed->Stamp.size, static_cast<qint64>(text.size()));
  EXPECT_FALSE(parsed->Stamp.ChangedOnDisk());
  EXPECT_EQ(std::size_t(parsed->Text.size()), text.size() - 3);
  int count = 0;
  for (pugi::xml_node w : parsed->Doc.document_element().children("W")) {
    EXPECT_EQ(w.attribute("N").as_int(), count);
    ++count;
  }
  EXPECT_GT(count, 50000);
  // the parsed file dies on another thread than the one that parsed it
  std::thread([&] { parsed.reset(); }).join();

  // the same bytes, one changed: the stamp sees the change
  text[text.size() / 3] = text[text.size() / 3] == 'x' ? 'y' : 'x';
  TParsedFile again;
  again.FileName = name;
  ParseDocumentFile(again);
  ASSERT_TRUE(WriteText(name, text));
  QFile(name).setFileTime(again.Stamp.modified.addSecs(5), QFileDevice::FileModificationTime);
  EXPECT_TRUE(again.Stamp.ChangedOnDisk());
}

// A file that can't be read, or is empty, reports it like the load always did.
TEST(LoadFile, UnreadableAndEmptyFilesKeepTheirErrors) {
  QTemporaryDir dir;
  TParsedFile missing;
  missing.FileName = dir.filePath(QStringLiteral("None.xml"));
  ParseDocumentFile(missing);
  EXPECT_FALSE(missing.Error.isEmpty());
  const QString emptyName = dir.filePath(QStringLiteral("Empty.xml"));
  QFile(emptyName).open(QIODevice::WriteOnly);
  TParsedFile empty;
  empty.FileName = emptyName;
  ParseDocumentFile(empty);
  EXPECT_TRUE(empty.Error.contains(QStringLiteral("no valid XML"))) << empty.Error.toStdString();
}

// Node memory made ready beforehand, on another thread: the nodes made next
// take it (no new area), and what no node took goes back with Trim, but for
// the spares the pool always keeps. A reserve asked to stop maps nothing more.
TEST(NodePoolReserve, ReadyAreasAreTakenByNodesAndTheRestGoesBack) {
  nodepool::Trim();
  const nodepool::TStats before = nodepool::Stats();
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(nodepool::Reserve(100 * pageareas::kAreaSize, stop.get_token()), 0u);
  constexpr std::size_t kAreas = 12;
  std::size_t mapped = 0;
  std::thread([&] { mapped = nodepool::Reserve(kAreas * pageareas::kAreaSize); }).join();
  EXPECT_GE(before.reserved + mapped, kAreas * pageareas::kAreaSize);
  const nodepool::TStats ready = nodepool::Stats();
  EXPECT_EQ(ready.reserved, before.reserved + mapped);
  // enough ready: a second call maps nothing
  EXPECT_EQ(nodepool::Reserve(kAreas * pageareas::kAreaSize), 0u);
  // three areas' worth of nodes map no new area
  std::vector<void*> nodes;
  for (std::size_t i = 0; i < 3 * pageareas::kAreaSize / 64 * 9 / 10; ++i) {
    nodes.push_back(nodepool::Allocate(56));
    std::memset(nodes.back(), 0x5A, 56);
  }
  EXPECT_EQ(nodepool::Stats().reserved, ready.reserved);
  nodepool::Trim();
  const nodepool::TStats trimmed = nodepool::Stats();
  // the areas in use stay, of the rest no more than the spares (8 areas)
  EXPECT_LE(trimmed.reserved, (3 + 1 + 8) * pageareas::kAreaSize + before.reserved);
  EXPECT_LT(trimmed.reserved, ready.reserved);
  for (void* p : nodes) {
    EXPECT_EQ(*static_cast<unsigned char*>(p), 0x5A);
    nodepool::Free(p, 56);
  }
  nodepool::Trim();
  EXPECT_LE(nodepool::Stats().reserved, before.reserved + 8 * pageareas::kAreaSize);
  EXPECT_EQ(nodepool::Stats().inUse, before.inUse);
}
