#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace wirl {

class IONode;

// A segment's list of node pointers. Most segments have at most three
// nodes; those live inside the list itself, so propagation finds a
// segment's nodes on the segment's own first cache line instead of in a
// separate allocation. Reads like a std::vector<IONode*>.
class NodeList {
public:
    using value_type = IONode*;
    using size_type = std::size_t;
    using iterator = IONode**;
    using const_iterator = IONode* const*;
    static constexpr std::uint32_t kInline = 3;

    NodeList() = default;
    ~NodeList() { release(); }
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;

    operator std::vector<IONode*>() const { return {begin(), end()}; }

    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    IONode*& operator[](size_type i) { return data_[i]; }
    IONode* operator[](size_type i) const { return data_[i]; }
    IONode*& at(size_type i) {
        if (i >= size_) throw std::out_of_range("NodeList::at");
        return data_[i];
    }
    IONode* at(size_type i) const {
        if (i >= size_) throw std::out_of_range("NodeList::at");
        return data_[i];
    }
    IONode*& front() { return data_[0]; }
    IONode* front() const { return data_[0]; }
    IONode*& back() { return data_[size_ - 1]; }
    IONode* back() const { return data_[size_ - 1]; }

    void push_back(IONode* n) {
        if (size_ == capacity_) grow();
        data_[size_++] = n;
    }
    void clear() { size_ = 0; }

    // Hands the pointers over to `out` (replacing its contents) and leaves
    // this list empty.
    void moveTo(std::vector<IONode*>& out) {
        out.assign(begin(), end());
        release();
        data_ = inline_;
        capacity_ = kInline;
        size_ = 0;
    }

private:
    void grow() {
        const std::uint32_t cap = capacity_ * 2;
        auto* bigger = new IONode*[cap];
        std::memcpy(bigger, data_, size_ * sizeof(IONode*));
        release();
        data_ = bigger;
        capacity_ = cap;
    }
    void release() {
        if (data_ != inline_) delete[] data_;
    }

    IONode** data_ = inline_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    IONode* inline_[kInline] = {};
};

} // namespace wirl
