#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/io/ParseMemory.h"
#include "data/node/NodePool_p.h"
#include "data/node/PageAreas.h"

using namespace morv;
using parsememory::TArenaScope;

namespace loadmemorytest {

parsememory::TStats ArenaStats() { return parsememory::Stats(); }

// A block filled with AMark; checked before it is given back.
struct TBlock {
  void* p;
  std::size_t size;
  unsigned char mark;
};

TBlock Fill(std::size_t ASize, unsigned char AMark) {
  void* p = parsememory::Allocate(ASize);
  if (p) std::memset(p, AMark, ASize);
  return {p, ASize, AMark};
}

bool Intact(const TBlock& ABlock) {
  const auto* b = static_cast<const unsigned char*>(ABlock.p);
  for (std::size_t i = 0; i < ABlock.size; ++i)
    if (b[i] != ABlock.mark) return false;
  return true;
}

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

// Blocks of the arena are given back on another thread than the one that
// made them, in any order; the chunk goes back to the system once the scope
// ended and its last block is freed, not before. Blocks of the heap given to
// Deallocate while chunks are mapped go back to the heap (the address decides,
// not the thread's scope).
TEST(ParseMemory, ChunksLiveUntilTheScopeEndsAndTheirLastBlockIsFreedOnAnyThread) {
  parsememory::Install();
  const parsememory::TStats before = ArenaStats();
  std::vector<TBlock> arena;
  TBlock heapBefore = Fill(100, 1);  // made outside any scope
  {
    TArenaScope scope;
    std::mt19937 rng(3);
    // more than one chunk of small blocks
    for (int i = 0; i < 400; ++i) arena.push_back(Fill(1 + rng() % 16000, static_cast<unsigned char>(i)));
    EXPECT_GE(ArenaStats().chunks, before.chunks + 2);
    {
      TArenaScope nested;  // scopes nest: the inner end keeps the arena
    }
    arena.push_back(Fill(64, 7));
    for (const TBlock& b : arena) {
      const auto at = reinterpret_cast<std::uintptr_t>(b.p);
      EXPECT_EQ(at % 16, 0u);
    }
    // all given back while the scope is open: its current chunk stays
    std::thread([&] {
      for (const TBlock& b : arena) {
        EXPECT_TRUE(Intact(b));
        parsememory::Deallocate(b.p);
      }
    }).join();
    arena.clear();
    EXPECT_EQ(ArenaStats().chunks, before.chunks + 1);
    // a heap block freed while a chunk is mapped
    parsememory::Deallocate(heapBefore.p);
    arena.push_back(Fill(200, 9));
  }
  // the scope ended with a live block in its chunk: the chunk stays
  EXPECT_EQ(ArenaStats().chunks, before.chunks + 1);
  TBlock heapAfter = Fill(300, 2);  // outside the scope again: the heap
  std::thread([&] {
    EXPECT_TRUE(Intact(arena.front()));
    parsememory::Deallocate(arena.front().p);
    EXPECT_TRUE(Intact(heapAfter));
    parsememory::Deallocate(heapAfter.p);
  }).join();
  EXPECT_EQ(ArenaStats().chunks, before.chunks);
  EXPECT_EQ(ArenaStats().mappedBytes, before.mappedBytes);
}

// A block above a quarter chunk gets a mapping of its own, given back when
// the block is freed; small blocks made around it keep their chunk.
TEST(ParseMemory, LargeBlocksHaveTheirOwnMappingAndGoBackWhenFreed) {
  parsememory::Install();
  const parsememory::TStats before = ArenaStats();
  std::vector<TBlock> blocks;
  {
    TArenaScope scope;
    blocks.push_back(Fill(64, 1));
    blocks.push_back(Fill(parsememory::kChunkSize / 4 + 1, 2));
    blocks.push_back(Fill(3 * parsememory::kChunkSize + 5, 3));
    blocks.push_back(Fill(64, 4));
  }
  EXPECT_EQ(ArenaStats().largeBlocks, before.largeBlocks + 2);
  EXPECT_EQ(ArenaStats().chunks, before.chunks + 1);
  // the two small blocks share one chunk
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[0].p) / parsememory::kChunkSize,
            reinterpret_cast<std::uintptr_t>(blocks[3].p) / parsememory::kChunkSize);
  for (const TBlock& b : blocks) EXPECT_TRUE(Intact(b));
  parsememory::Deallocate(blocks[2].p);
  EXPECT_EQ(ArenaStats().largeBlocks, before.largeBlocks + 1);
  parsememory::Deallocate(blocks[0].p);
  EXPECT_EQ(ArenaStats().chunks, before.chunks + 1);
  parsememory::Deallocate(blocks[1].p);
  parsememory::Deallocate(blocks[3].p);
  EXPECT_EQ(ArenaStats().chunks, before.chunks);
  EXPECT_EQ(ArenaStats().largeBlocks, before.largeBlocks);
  EXPECT_EQ(ArenaStats().mappedBytes, before.mappedBytes);
}

// Many pugixml documents, parsed by several threads at once, some in the
// arena and some not, all destroyed by another thread in a mixed order:
// each keeps its content, and when all are gone the arena holds nothing.
TEST(ParseMemory, ManyDocumentsParsedInAndOutOfTheArenaDieOnAnotherThread) {
  parsememory::Install();
  ASSERT_TRUE(parsememory::Installed());
  const parsememory::TStats before = ArenaStats();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 6;
  std::vector<std::unique_ptr<pugi::xml_document>> docs(kThreads * kPerThread);
  std::vector<std::string> texts(docs.size());
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const int n = t * kPerThread + i;
        std::optional<TArenaScope> scope;
        if (n % 3 != 0) scope.emplace();
        texts[n] = Document(n % 2 ? 300000 : 2000, n);
        docs[n] = std::make_unique<pugi::xml_document>();
        ASSERT_TRUE(docs[n]->load_buffer(texts[n].data(), texts[n].size()));
        // a change after the parse, outside the arena for every third
        docs[n]->document_element().append_child("Added").append_attribute("A") = std::string(1000, 'a').c_str();
      }
    });
  for (std::thread& w : workers) w.join();
  EXPECT_GT(ArenaStats().chunks, before.chunks);
  std::thread([&] {
    for (int n = static_cast<int>(docs.size()) - 1; n >= 0; n -= 2) docs[n].reset();
    for (std::size_t n = 0; n < docs.size(); n += 2) {
      const pugi::xml_node root = docs[n]->document_element();
      EXPECT_STREQ(root.first_child().attribute("S").value(), std::to_string(n).c_str());
      EXPECT_EQ(std::strlen(root.child("Added").attribute("A").value()), 1000u);
      docs[n].reset();
    }
  }).join();
  EXPECT_EQ(ArenaStats().chunks, before.chunks);
  EXPECT_EQ(ArenaStats().largeBlocks, before.largeBlocks);
}

// The page buffer keeps its bytes when it grows and goes back when it dies.
TEST(ParseMemory, PageBufferKeepsItsBytesWhenItGrows) {
  parsememory::TPageBuffer buffer;
  ASSERT_TRUE(buffer.Reserve(10));
  std::memcpy(buffer.data(), "0123456789", 10);
  buffer.SetSize(10);
  ASSERT_TRUE(buffer.Reserve(3 * parsememory::kChunkSize));
  EXPECT_EQ(buffer.size(), 10u);
  EXPECT_EQ(std::string(buffer.data(), 10), "0123456789");
  buffer.data()[3 * parsememory::kChunkSize - 1] = 'x';
  parsememory::TPageBuffer moved(std::move(buffer));
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(std::string(moved.data(), 10), "0123456789");
  moved.SetSize(moved.capacity() + 5);
  EXPECT_EQ(moved.size(), moved.capacity());
}

// The control characters XML does not allow are dropped wherever they stand
// in the blocks of the search, runs of them too; tab, line feed,
// carriage return and the bytes of multi-byte characters stay. Checked
// against a byte-by-byte reference on random texts.
TEST(ParseMemory, DroppingControlCharactersMatchesTheByteByByteRule) {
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

// A big register file is parsed in the arena: the tree is whole, the stamp
// is of the bytes on the disk (before the control characters went), and the
// memory goes back with the parsed file, freed on another thread.
TEST(ParseMemory, ABigFileParsesInTheArenaAndGivesItsMemoryBack) {
  parsememory::Install();
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("Big.xml"));
  std::string text = Document(9 * 1024 * 1024, 5);
  text.insert(text.size() / 2 + 7, "\x01\x02");  // inside an element's text or between elements
  const auto at = text.find("<W N=\"1000\"");
  text.insert(at, "\x0B");
  ASSERT_TRUE(WriteText(name, text));
  const parsememory::TStats before = ArenaStats();
  auto parsed = std::make_unique<TParsedFile>();
  parsed->FileName = name;
  ParseDocumentFile(*parsed);
  ASSERT_TRUE(parsed->Error.isEmpty()) << parsed->Error.toStdString();
  EXPECT_GT(ArenaStats().chunks, before.chunks);
  EXPECT_EQ(parsed->Stamp.size, static_cast<qint64>(text.size()));
  EXPECT_FALSE(parsed->Stamp.ChangedOnDisk());
  EXPECT_EQ(parsed->Text.size(), text.size() - 3);
  int count = 0;
  for (pugi::xml_node w : parsed->Doc.document_element().children("W")) {
    EXPECT_EQ(w.attribute("N").as_int(), count);
    ++count;
  }
  EXPECT_GT(count, 50000);
  std::thread([&] { parsed.reset(); }).join();
  EXPECT_EQ(ArenaStats().chunks, before.chunks);
  EXPECT_EQ(ArenaStats().largeBlocks, before.largeBlocks);

  // the same bytes, one changed: the stamp sees the change
  text[text.size() / 3] = text[text.size() / 3] == 'x' ? 'y' : 'x';
  TParsedFile again;
  again.FileName = name;
  ParseDocumentFile(again);
  ASSERT_TRUE(WriteText(name, text));
  QFile(name).setFileTime(again.Stamp.modified.addSecs(5), QFileDevice::FileModificationTime);
  EXPECT_TRUE(again.Stamp.ChangedOnDisk());
}

// Which item lists let go of their items' elements: only with a freeing
// scope open on the thread, only a list with an element of its own, and
// only the outermost list read (the lists inside its items read as before,
// also after an inner list raised).
TEST(ParseMemory, OnlyTheOutermostListsOfAFreeingReadLetGoOfTheirItems) {
  using parsememory::TFreeReadList;
  using parsememory::TFreeReadScope;
  EXPECT_FALSE(TFreeReadList(true).Frees());  // no scope
  {
    TFreeReadScope scope;
    EXPECT_FALSE(TFreeReadList(false).Frees());  // reads its parent's element
    {
      TFreeReadList outer(true);
      EXPECT_TRUE(outer.Frees());
      EXPECT_FALSE(TFreeReadList(true).Frees());
      try {
        TFreeReadList inner(true);
        throw 1;
      } catch (int) {
      }
      EXPECT_FALSE(TFreeReadList(true).Frees());
    }
    {
      TFreeReadList around(false);  // a list without an element frees nothing, nor do those in it
      EXPECT_FALSE(TFreeReadList(true).Frees());
    }
    EXPECT_TRUE(TFreeReadList(true).Frees());
    // the scope is per thread
    bool elsewhere = true;
    std::thread([&] { elsewhere = TFreeReadList(true).Frees(); }).join();
    EXPECT_FALSE(elsewhere);
  }
  EXPECT_FALSE(TFreeReadList(true).Frees());
}

// A file of a few MiB is parsed in the arena, and its memory goes back to
// the system chunk by chunk as its elements are removed, while the parsed
// file itself is still alive (as a freeing read removes them).
TEST(ParseMemory, ElementsRemovedFromAParsedFileGiveTheirChunksBack) {
  parsememory::Install();
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("Mid.xml"));
  const std::string text = Document(3 * 1024 * 1024, 8);
  ASSERT_TRUE(WriteText(name, text));
  const parsememory::TStats before = ArenaStats();
  TParsedFile parsed;
  parsed.FileName = name;
  ParseDocumentFile(parsed);
  ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
  const parsememory::TStats full = ArenaStats();
  ASSERT_GE(full.chunks, before.chunks + 5);
  pugi::xml_node root = parsed.Doc.document_element();
  int removed = 0;
  for (pugi::xml_node w = root.first_child(), next; w; w = next, ++removed) {
    next = w.next_sibling();
    // the last element stays: pugixml's page in use is never given back
    if (!next) break;
    ASSERT_EQ(w.attribute("N").as_int(), removed);
    root.remove_child(w);
  }
  EXPECT_GT(removed, 10000);
  // the first page, which holds the root, has a mapping of its own
  EXPECT_EQ(ArenaStats().largeBlocks, before.largeBlocks + 1);
  EXPECT_LE(ArenaStats().chunks, before.chunks + 1);
  EXPECT_STREQ(root.first_child().attribute("N").value(), std::to_string(removed).c_str());
}

// Memory a load gives back is what the next load takes: the parse's chunks
// and the node pool's areas share the spares (no more than kSpareAreas are
// kept, the rest goes back to the system).
TEST(ParseMemory, TheNextLoadTakesWhatTheLastOneGaveBack) {
  parsememory::Install();
  pageareas::DropSpares();
  std::vector<void*> areas;
  for (int i = 0; i < pageareas::kSpareAreas + 3; ++i) areas.push_back(pageareas::Take());
  for (void* a : areas) {
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % pageareas::kAreaSize, 0u);
    static_cast<char*>(a)[pageareas::kAreaSize - 1] = 1;
    pageareas::Give(a);
  }
  EXPECT_EQ(pageareas::Spares(), pageareas::kSpareAreas);
  // the last given back comes first
  EXPECT_EQ(pageareas::Take(), areas[pageareas::kSpareAreas - 1]);
  pageareas::Give(areas[pageareas::kSpareAreas - 1]);
  pageareas::DropSpares();

  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("Again.xml"));
  const std::string text = Document(5 * 1024 * 1024, 9);
  ASSERT_TRUE(WriteText(name, text));
  {
    TParsedFile parsed;
    parsed.FileName = name;
    ParseDocumentFile(parsed);
    ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
    EXPECT_EQ(pageareas::Spares(), 0);
  }
  // the chunks of the parse are spares now
  const int spares = pageareas::Spares();
  EXPECT_GE(spares, 3);
  {
    TParsedFile parsed;
    parsed.FileName = name;
    ParseDocumentFile(parsed);
    ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
    EXPECT_EQ(parsed.Text.size(), text.size());
    EXPECT_LT(pageareas::Spares(), spares);
    // the second parse reads the whole file, as the first did
    int count = 0;
    for (pugi::xml_node w : parsed.Doc.document_element().children("W"))
      if (w.attribute("N").as_int() == count && w.attribute("S").as_int() == 9) ++count;
    EXPECT_EQ(count, static_cast<int>(parsed.Doc.document_element().select_nodes("W").size()));
    EXPECT_GT(count, 10000);
  }
  // the node pool takes a spare for its next area
  const int before = pageareas::Spares();
  ASSERT_GT(before, 0);
  std::vector<void*> nodes;
  const std::size_t reserved = nodepool::Stats().reserved;
  while (nodepool::Stats().reserved == reserved) nodes.push_back(nodepool::Allocate(64));
  EXPECT_EQ(pageareas::Spares(), before - 1);
  for (void* p : nodes) nodepool::Free(p, 64);
  pageareas::DropSpares();
}

// A file that can't be read, or is empty, reports it like the load always did.
TEST(ParseMemory, UnreadableAndEmptyFilesKeepTheirErrors) {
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
