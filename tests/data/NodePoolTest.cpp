#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "data/node/NodePool_p.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

struct TChunk {
  void* p;
  std::size_t size;
  unsigned char mark;
};

}  // namespace

// Chunks of every size class, given back in a shuffled order: no two live
// chunks overlap, each keeps what was written into it, and when all are
// back the pool holds nothing in use and only its spare areas.
TEST(NodePool, ChunksDoNotOverlapAndBlocksGoBackWhenEmpty) {
  const nodepool::TStats before = nodepool::Stats();
  std::mt19937 rng(7);
  std::vector<TChunk> live;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 20000; ++i) {
      const std::size_t size = 1 + rng() % (nodepool::kMaxPooled + 64);  // some above the pooled sizes
      void* p = nodepool::Allocate(size);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
      const auto mark = static_cast<unsigned char>(i);
      std::memset(p, mark, size);
      live.push_back({p, size, mark});
    }
    std::shuffle(live.begin(), live.end(), rng);
    // half back, then check the rest are untouched and apart
    for (std::size_t i = live.size() / 2; i < live.size(); ++i) nodepool::Free(live[i].p, live[i].size);
    live.resize(live.size() / 2);
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
    for (const TChunk& c : live) {
      const auto* b = static_cast<const unsigned char*>(c.p);
      ASSERT_TRUE(std::all_of(b, b + c.size, [&](unsigned char x) { return x == c.mark; }));
      spans.emplace_back(reinterpret_cast<std::uintptr_t>(c.p), reinterpret_cast<std::uintptr_t>(c.p) + c.size);
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) ASSERT_LE(spans[i - 1].second, spans[i].first);
  }
  for (const TChunk& c : live) nodepool::Free(c.p, c.size);
  const nodepool::TStats after = nodepool::Stats();
  EXPECT_EQ(after.inUse, before.inUse);
  EXPECT_EQ(after.blocks, before.blocks);
  // the areas of the blocks given back are returned, but for the spares
  // kept for the next document (16 MiB)
  EXPECT_LE(after.reserved, before.reserved + 16 * 1024 * 1024);
}

// A freed chunk is the next one handed out for its size: a document closed
// and opened again reuses its nodes' memory.
TEST(NodePool, AFreedChunkIsUsedAgain) {
  void* a = nodepool::Allocate(104);
  nodepool::Free(a, 104);
  void* b = nodepool::Allocate(100);  // the same class of 8 bytes
  EXPECT_EQ(a, b);
  nodepool::Free(b, 100);
}

// The sizes at the edges of the pooled range: none (served as one byte), the
// first and last of a class, the largest pooled size and the first the heap
// serves. Each piece holds what is written into it, and giving it back with
// the size it was asked with leaves the pool as it was.
TEST(NodePool, EdgeSizesComeAndGoBackWhereTheyBelong) {
  const struct {
    std::size_t size;
    std::size_t pooled;  // bytes the pool counts in use for it
  } cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {nodepool::kMaxPooled, nodepool::kMaxPooled},
               {nodepool::kMaxPooled + 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::size_t before = nodepool::Stats().inUse;
    void* p = nodepool::Allocate(c.size);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
    std::memset(p, 0x5a, std::max<std::size_t>(c.size, 1));
    EXPECT_EQ(nodepool::Stats().inUse, before + c.pooled);
    nodepool::Free(p, c.size);
    EXPECT_EQ(nodepool::Stats().inUse, before);
  }
}

TEST(NodePool, ThreadsMakeAndFreeNodesTogether) {
  const std::size_t before = nodepool::Stats().inUse;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      std::vector<void*> mine;
      for (int i = 0; i < 5000; ++i) mine.push_back(nodepool::Allocate(16 + (i + t) % 200));
      for (int i = 0; i < 5000; ++i) nodepool::Free(mine[static_cast<std::size_t>(i)], 16 + (i + t) % 200);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(nodepool::Stats().inUse, before);
}

// The default of a value lives in its rarely used part: set, read, copied
// by an assignment and cleared again.
TEST(ValueDefault, AValueKeepsItsDefaultAndAssignmentCopiesIt) {
  TBaseData root;
  auto* a = new TValueData(&root, QStringLiteral("A"));
  auto* b = new TValueData(&root, QStringLiteral("B"));
  EXPECT_TRUE(a->Default().isEmpty());
  a->SetDefault(QStringLiteral("7"));
  EXPECT_EQ(a->Default(), "7");
  a->AssignTo(b, TDataNoise::dnSilent);
  EXPECT_EQ(b->Default(), "7");
  a->SetDefault(QString());
  EXPECT_TRUE(a->Default().isEmpty());
  a->AssignTo(b, TDataNoise::dnSilent);
  EXPECT_TRUE(b->Default().isEmpty());
}

// Every build makes its nodes from the pool, the sanitizer build too: the
// tests run the allocator the program ships with.
TEST(NodePool, NodesArePooledInEveryBuild) {
  const std::size_t before = nodepool::Stats().inUse;
  auto* node = new TBaseData();
  EXPECT_GT(nodepool::Stats().inUse, before);
  delete node;
  EXPECT_EQ(nodepool::Stats().inUse, before);
}

#if defined(__SANITIZE_ADDRESS__)
// A pooled node read after it was deleted, or a pooled piece written past
// its end, is reported by AddressSanitizer as on the general heap: the
// pool poisons what it holds free. A neighbour stays alive, so that the
// freed chunk's block stays in use.
TEST(NodePoolDeathTest, AUseAfterFreeOfAPooledNodeIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TBaseData root;
  auto* neighbour = new TValueData(&root, QStringLiteral("Kept"));
  EXPECT_DEATH(
      {
        auto* gone = new TValueData(&root, QStringLiteral("Gone"));
        delete gone;
        volatile const char* bytes = reinterpret_cast<const char*>(gone);
        (void)bytes[sizeof(void*) + 1];
      },
      "use-after-poison");
  EXPECT_DEATH(
      {
        void* p = nodepool::Allocate(20);  // a chunk of 24 bytes
        static_cast<volatile char*>(p)[20] = 1;
      },
      "AddressSanitizer");
  EXPECT_EQ(neighbour->DataName(), "Kept");
}

#endif
