#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace kino::engine {

// What an encode is asked to do: the kind of work, the input's bytes (named by their
// size and two independent hashes, never by where they came from) and up to three
// settings (export width, height and quality; bit rate and mode).
struct EncodeKey {
    uint32_t kind = 0;
    uint64_t size = 0;
    uint64_t hashA = 0;
    uint32_t hashB = 0;
    int32_t p1 = 0, p2 = 0, p3 = 0;
    friend bool operator==(const EncodeKey&, const EncodeKey&) = default;
};

EncodeKey MakeEncodeKey(uint32_t kind, std::span<const uint8_t> input, int32_t p1 = 0,
                        int32_t p2 = 0, int32_t p3 = 0);

// The results of re-encoding pictures and sounds, kept for the whole process so that a
// compile after an edit re-encodes only what changed. Bounded by a byte budget; the
// entries used least recently go first. Safe to use from several threads at once.
class CEncodeCache {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    explicit CEncodeCache(size_t budgetBytes) : budget_(budgetBytes) {}

    // The stored result, or null.
    Bytes Find(const EncodeKey& key);
    // Keeps result under key and hands it back, shared; a result larger than the whole
    // budget is handed back without being kept.
    Bytes Store(const EncodeKey& key, std::vector<uint8_t> result);
    void Clear();

    size_t HeldBytes() const;
    size_t Hits() const;
    size_t Misses() const;

    // The cache of the process: 512 MB.
    static CEncodeCache& Shared();

private:
    struct KeyHash {
        size_t operator()(const EncodeKey& k) const;
    };
    struct Entry {
        EncodeKey key;
        Bytes bytes;
    };

    mutable std::mutex lock_;
    size_t budget_;
    size_t held_ = 0;
    size_t hits_ = 0, misses_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<EncodeKey, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace kino::engine
