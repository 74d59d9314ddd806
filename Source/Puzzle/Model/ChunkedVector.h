#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace rollover::search {

// A vector that grows by chunks of 2^kChunkBits items and never moves what it holds: growing
// costs no copy of everything so far (no long pause once it is large) and touches only the
// memory it keeps, and references to items stay valid as items are added.
template <typename T, unsigned kChunkBits = 12>
class ChunkedVector {
public:
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;

    T& push_back(T item) {
        if (size_ == chunks_.size() * kChunkSize) {
            chunks_.push_back(std::make_unique<T[]>(kChunkSize));
        }
        T& slot = (*this)[size_++];
        slot = std::move(item);
        return slot;
    }

    T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const T& operator[](std::size_t i) const {
        return chunks_[i >> kChunkBits][i & (kChunkSize - 1)];
    }

    std::size_t size() const { return size_; }
    // Drops the items from `size` on, keeping the memory for those added next.
    void Truncate(std::size_t size) { size_ = std::min(size_, size); }
    bool empty() const { return size_ == 0; }

    // Frees chunks from the end, about `bytes` of them (at least one while any is left), the
    // items in them dropped; returns the bytes freed, 0 once none is left. For giving back a
    // large vector's memory a piece at a time.
    std::size_t ReleaseSome(std::size_t bytes) {
        std::size_t freed = 0;
        while (!chunks_.empty() && (freed == 0 || freed < bytes)) {
            chunks_.pop_back();
            freed += kChunkSize * sizeof(T);
        }
        size_ = std::min(size_, chunks_.size() * kChunkSize);
        return freed;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace rollover::search
