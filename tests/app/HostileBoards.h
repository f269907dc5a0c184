#pragma once
// Level files built to break the board: feedback that never settles, huge
// chains and piles, links to nothing and to themselves, nothing but bombs.
#include <cstdint>
#include <string>
#include <vector>

namespace wirl::apptest {

struct HostileBoard {
    std::string name;
    std::string text;
};

// Writes level files record by record; node ids are handed out in order.
class BoardText {
public:
    explicit BoardText(int levelId) { text_ = "8 " + std::to_string(levelId) + "\n"; }
    // A segment record; `block` is its kind's lines (without 116/117).
    BoardText& segment(int typeCode, long long x, long long y, const std::string& block = "") {
        text_ += "101\n102 " + std::to_string(typeCode) + "\n105 " + std::to_string(x) + "\n106 " +
                 std::to_string(y) + "\n" + (block.empty() ? "\n" : "116\n" + block + "117\n");
        return *this;
    }
    // A node of the last segment; peer < 0 leaves it unlinked.
    BoardText& node(long long id, int direction, int index, long long peer) {
        text_ += "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
                 std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " +
                 std::to_string(peer) + "\n114\n\n";
        return *this;
    }
    std::string str(long long nextNodeId) const { return "4 " + std::to_string(nextNodeId) + "\n" + text_; }

private:
    std::string text_;
};

// Node directions in level files.
constexpr int kIn = 0, kOut = 1, kEither = 2;
// Type codes.
constexpr int kCable = 1, kBattery = 6, kNot = 8, kBomb = 11, kTarget = 12, kTimedBomb = 19, kFlipFlop = 27;

inline std::vector<HostileBoard> hostileBoards() {
    std::vector<HostileBoard> boards;
    { // A NOT gate fed by its own output.
        BoardText b(901);
        b.segment(kNot, 0, 0).node(0, kIn, 0, 1).node(1, kOut, 1, 0);
        boards.push_back({"self-fed NOT", b.str(2)});
    }
    { // A ring of 1001 inverters: an odd ring never settles.
        const int n = 1001;
        BoardText b(902);
        for (int i = 0; i < n; ++i)
            b.segment(kNot, i * 300LL, 0)
                .node(2LL * i, kIn, 0, 2LL * ((i + n - 1) % n) + 1)
                .node(2LL * i + 1, kOut, 1, 2LL * ((i + 1) % n));
        boards.push_back({"ring of 1001 inverters", b.str(2 * n)});
    }
    { // A flip-flop fed by its own output through a NOT.
        BoardText b(903);
        b.segment(kFlipFlop, 0, 0).node(0, kIn, 0, 3).node(1, kOut, 1, 2);
        b.segment(kNot, 300, 0).node(2, kIn, 0, 1).node(3, kOut, 1, 0);
        boards.push_back({"flip-flop fed through a NOT", b.str(4)});
    }
    { // A battery into a chain of a million cables and a target.
        const long long n = 1000000;
        BoardText b(904);
        b.segment(kBattery, -300, 0).node(0, kOut, 0, 1);
        for (long long i = 0; i < n; ++i)
            b.segment(kCable, i * 100, 0, "cabletype 0\n")
                .node(2 * i + 1, kEither, 0, 2 * i)
                .node(2 * i + 2, kEither, 1, 2 * i + 3);
        b.segment(kTarget, n * 100 + 200, 0).node(2 * n + 1, kIn, 0, 2 * n);
        boards.push_back({"chain of a million cables", b.str(2 * n + 2)});
    }
    { // 100,000 segments on one point, joined in pairs and alone.
        const int n = 100000;
        BoardText b(905);
        b.segment(kBattery, 0, 0).node(0, kOut, 0, 1);
        for (int i = 0; i < n; ++i) {
            const long long in = 2LL * i + 1, out = in + 1;
            b.segment(kNot, 0, 0)
                .node(in, kIn, 0, i == 0 ? 0 : in - 1)
                .node(out, kOut, 1, i + 1 < n ? out + 1 : -1);
        }
        boards.push_back({"100,000 segments on one point", b.str(2LL * n + 1)});
    }
    { // Links to nodes that do not exist, up to the end of the id range (a
      // peer beyond it refuses the file: tests/board/levelfile_test.cpp).
        BoardText b(906);
        b.segment(kBattery, 0, 0).node(0, kOut, 0, 12345);
        b.segment(kCable, 300, 0, "cabletype 0\n")
            .node(1, kEither, 0, 4294967295LL)
            .node(2, kEither, 1, 4000000000LL);
        b.segment(kTarget, 600, 0).node(3, kIn, 0, 2147483647);
        boards.push_back({"links to missing nodes", b.str(4)});
    }
    { // Links back to the same node, and two nodes of one cable joined.
        BoardText b(907);
        b.segment(kBattery, 0, 0).node(0, kOut, 0, 0);
        b.segment(kCable, 300, 0, "cabletype 0\n").node(1, kEither, 0, 2).node(2, kEither, 1, 1);
        b.segment(kTarget, 600, 0).node(3, kIn, 0, 3);
        boards.push_back({"links to themselves", b.str(4)});
    }
    { // Nothing but bombs: plain ones joined to each other, timed ones that
      // go off on their own.
        BoardText b(908);
        const int n = 1000;
        for (int i = 0; i < n; ++i) {
            const bool timed = i % 2 == 1;
            b.segment(timed ? kTimedBomb : kBomb, (i % 40) * 250LL, (i / 40) * 250LL,
                      timed ? "detonationtime 0.5\n" : "")
                .node(i, kIn, 1, i ^ 1); // a bomb's node has index 1
        }
        boards.push_back({"every segment a bomb", b.str(n)});
    }
    return boards;
}

} // namespace wirl::apptest
