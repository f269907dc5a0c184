/*
 * Reports a message on standard error and to an optional observer, and, when auto-close is off and
 * an X display answers, in a small blocking window with an OK button. The display check parses
 * DISPLAY and probes the local X socket. The window loads a bundled or system font, wraps the text
 * to fit above the button, shrinking the size as needed, and closes on Enter, Escape, Space, the
 * close box or a full click on OK.
 */
#include "platform/MessageBox.h"

#include "platform/Paths.h"

#include <SFML/Graphics.hpp>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace wirl::platform {
namespace {

bool g_autoClose = false;
MessageBoxObserver g_observer;

constexpr unsigned kWidth = 560;
constexpr unsigned kHeight = 200;
constexpr float kMargin = 20.f;
const sf::Vector2f kButtonSize{110.f, 36.f};

bool connectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract socket name starts with a zero byte, so the path is copied one byte in and the
    // length counts no terminating zero; a file path counts its terminating zero.
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The connection only probes for a listening server; the socket is closed at once either way.
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

bool loadFont(sf::Font& font) {
    std::vector<fs::path> candidates = {
        assetsRoot() / "Assets" / "fonts" / "anke.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf",
        "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf",
    };
    std::error_code ec;
    for (const fs::path& path : candidates)
        if (fs::is_regular_file(path, ec) && font.loadFromFile(path.string())) return true;
    // Any other system font will do.
    int looked = 0;
    // The scan stops after 2000 entries of any kind or at the first directory error.
    for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != fs::recursive_directory_iterator() && looked < 2000; it.increment(ec), ++looked) {
        const fs::path ext = it->path().extension();
        if ((ext == ".ttf" || ext == ".otf") && font.loadFromFile(it->path().string())) return true;
    }
    return false;
}

float lineWidth(const sf::Font& font, unsigned size, const sf::String& line) {
    sf::Text text(line, font, size);
    return text.getLocalBounds().width;
}

// Breaks the message into lines no wider than `width`; a word longer than a
// line keeps a line of its own.
std::vector<sf::String> wrap(const sf::Font& font, unsigned size, const sf::String& message, float width) {
    std::vector<sf::String> lines;
    sf::String current;
    sf::String word;
    auto placeWord = [&] {
        if (word.isEmpty()) return;
        // Runs of spaces and tabs collapse to one space; the first word of a line stays even when
        // wider than the line.
        sf::String joined = current.isEmpty() ? word : current + sf::String(" ") + word;
        if (!current.isEmpty() && lineWidth(font, size, joined) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        word.clear();
    };
    // The loop runs one step past the end with a newline of its own, so the last word and line are
    // flushed; an empty message still yields one empty line, and consecutive newlines give empty
    // lines.
    for (std::size_t i = 0; i <= message.getSize(); ++i) {
        const sf::Uint32 c = i < message.getSize() ? message[i] : U'\n';
        if (c == U' ' || c == U'\t') {
            placeWord();
        } else if (c == U'\n') {
            placeWord();
            lines.push_back(current);
            current.clear();
        } else if (c != U'\r') {
            word += c;
        }
    }
    return lines;
}

void runWindow(const std::string& caption, const std::string& message) {
    const sf::String title = sf::String::fromUtf8(caption.begin(), caption.end());
    const sf::String body = sf::String::fromUtf8(message.begin(), message.end());

    sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), title, sf::Style::Titlebar | sf::Style::Close);
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // Centred only when the desktop is larger both ways, which keeps the unsigned subtraction from
    // wrapping.
    if (desktop.width > kWidth && desktop.height > kHeight)
        window.setPosition(
            {static_cast<int>(desktop.width - kWidth) / 2, static_cast<int>(desktop.height - kHeight) / 2});
    window.setFramerateLimit(30);

    sf::Font font;
    const bool hasFont = loadFont(font);

    // The text fills the space above the button; long texts get a smaller size.
    const sf::FloatRect button({(kWidth - kButtonSize.x) / 2.f, kHeight - kMargin - kButtonSize.y},
                               kButtonSize);
    const float textWidth = kWidth - 2 * kMargin;
    // The button top is 200 - 20 - 36 = 144, so the text gets 520 wide by 144 - 40 = 104 high.
    const float textHeight = button.top - 2 * kMargin;
    unsigned size = 18;
    std::vector<sf::String> lines;
    if (hasFont) {
        // Sizes tried are 18, 16, 14, 12 and 10; at 10 the loop stops even if the lines still
        // overflow.
        for (;; size -= 2) {
            lines = wrap(font, size, body, textWidth);
            if (size <= 10 || lines.size() * font.getLineSpacing(size) <= textHeight) break;
        }
    }

    bool pressedOnButton = false;
    while (window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event)) {
            switch (event.type) {
            case sf::Event::Closed:
                window.close();
                break;
            case sf::Event::KeyPressed:
                if (event.key.code == sf::Keyboard::Enter || event.key.code == sf::Keyboard::Escape ||
                    event.key.code == sf::Keyboard::Space)
                    window.close();
                break;
            case sf::Event::MouseButtonPressed:
                if (event.mouseButton.button == sf::Mouse::Left)
                    pressedOnButton = button.contains(float(event.mouseButton.x), float(event.mouseButton.y));
                break;
            case sf::Event::MouseButtonReleased:
                if (event.mouseButton.button == sf::Mouse::Left && pressedOnButton &&
                    button.contains(float(event.mouseButton.x), float(event.mouseButton.y)))
                    window.close();
                pressedOnButton = false;
                break;
            default:
                break;
            }
        }
        // Leaves before drawing once an event has closed the window.
        if (!window.isOpen()) break;

        const sf::Vector2i mouse = sf::Mouse::getPosition(window);
        const bool hover = button.contains(float(mouse.x), float(mouse.y));

        window.clear(sf::Color(240, 240, 240));
        if (hasFont) {
            const float spacing = font.getLineSpacing(size);
            // Centres the block in the text area: two lines of spacing 20 start at y = 20 + (104 -
            // 40) / 2 = 52.
            float y = kMargin + (textHeight - lines.size() * spacing) / 2.f;
            for (const sf::String& line : lines) {
                sf::Text text(line, font, size);
                text.setFillColor(sf::Color(20, 20, 20));
                text.setPosition(kMargin, y);
                window.draw(text);
                y += spacing;
            }
        }
        sf::RectangleShape shape(kButtonSize);
        shape.setPosition(button.left, button.top);
        shape.setFillColor(hover ? sf::Color(200, 220, 250) : sf::Color(225, 225, 225));
        shape.setOutlineThickness(1.f);
        shape.setOutlineColor(sf::Color(0, 90, 200));
        window.draw(shape);
        if (hasFont) {
            sf::Text ok("OK", font, 18);
            const sf::FloatRect bounds = ok.getLocalBounds();
            // The origin goes to the centre of the text bounds so the label sits centred on the
            // button whatever its glyph offsets.
            ok.setOrigin(bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f);
            ok.setPosition(button.left + button.width / 2.f, button.top + button.height / 2.f);
            ok.setFillColor(sf::Color(20, 20, 20));
            window.draw(ok);
        }
        window.display();
    }
}

} // namespace

namespace detail {

bool displayReachable(const char* display) {
    if (!display || !*display) return false;
    const std::string value = display;
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = value.substr(0, colon);
    // A named host other than unix is taken as reachable without probing; only local displays are
    // checked.
    if (!host.empty() && host != "unix") return true;
    std::string number = value.substr(colon + 1);
    // The screen part after a dot is dropped: ":1.0" and "unix:1" both probe /tmp/.X11-unix/X1,
    // first as a file path, then as an abstract name.
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::string socketPath = "/tmp/.X11-unix/X" + number;
    return connectUnix(socketPath, false) || connectUnix(socketPath, true);
}

} // namespace detail

void setMessageBoxAutoClose(bool autoClose) {
    g_autoClose = autoClose;
}

void setMessageBoxObserver(MessageBoxObserver observer) {
    g_observer = std::move(observer);
}

void showMessageBox(const std::string& caption, const std::string& text) {
    std::cerr << caption << ": " << text << std::endl;
    if (g_observer) g_observer(caption, text);
    // Stderr and the observer get every message; the window opens only when auto-close is off and
    // the display answered, and it blocks until closed.
    if (g_autoClose || !detail::displayReachable(std::getenv("DISPLAY"))) return;
    runWindow(caption, text);
}

} // namespace wirl::platform
