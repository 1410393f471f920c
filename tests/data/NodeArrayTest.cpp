// The array behind the node lists does what std::vector does with the same
// steps: a random run of appends, inserts, erases, reservations and swaps
// on both, compared after every step (growth keeps the items, an insert at
// either end or in the middle moves the right ones).
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "data/node/NodeArray.h"

using morv::TNodeArray;

namespace {

void ExpectSame(const TNodeArray<int*>& AArray, const std::vector<int*>& AVector, int AStep) {
  ASSERT_EQ(AArray.size(), AVector.size()) << AStep;
  ASSERT_GE(AArray.capacity(), AArray.size()) << AStep;
  for (std::size_t i = 0; i < AVector.size(); ++i) ASSERT_EQ(AArray[i], AVector[i]) << AStep << " at " << i;
  std::vector<int*> backwards(AArray.rbegin(), AArray.rend());
  ASSERT_EQ(std::vector<int*>(AVector.rbegin(), AVector.rend()), backwards) << AStep;
}

// The random run on two arrays.
void RunSteps(TNodeArray<int*>& array, TNodeArray<int*>& other) {
  int cells[64];
  std::mt19937 random(71);
  std::vector<int*> vector, otherVector;
  for (int step = 0; step < 4000; ++step) {
    int* item = &cells[random() % 64];
    switch (random() % 6) {
      case 0:
      case 1:
        array.push_back(item);
        vector.push_back(item);
        break;
      case 2: {
        const std::size_t at = vector.empty() ? 0 : random() % (vector.size() + 1);
        EXPECT_EQ(*array.insert(array.begin() + at, item), item);
        vector.insert(vector.begin() + static_cast<std::ptrdiff_t>(at), item);
        break;
      }
      case 3:
        if (!vector.empty()) {
          const std::size_t at = random() % vector.size();
          array.erase(array.begin() + at);
          vector.erase(vector.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
      case 4:
        array.reserve(array.size() + random() % 5);
        break;
      case 5:
        if (random() % 8 == 0) {
          array.swap(other);
          vector.swap(otherVector);
        }
        break;
    }
    ExpectSame(array, vector, step);
    if (!vector.empty()) {
      EXPECT_EQ(array.front(), vector.front());
      EXPECT_EQ(array.back(), vector.back());
    }
  }
  EXPECT_THROW(array.at(array.size()), std::out_of_range);
  TNodeArray<int*>().swap(array);
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(array.capacity(), 0U);
}

TEST(NodeArray, DoesWhatAVectorDoesStepByStep) {
  TNodeArray<int*> array, other;
  RunSteps(array, other);
}

}  // namespace
