#include "StartUp.h"

#include "app/Display.h"
#include "app/EventRouter.h"
#include "app/GameInstance.h"
#include "app/VideoModes.h"
#include "base/Log.h"
#include "board/Level.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PlatformClient.h"
#include "res/ImagePreload.h"
#include "res/TextureRecord.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>

namespace wirl {

GameSession::GameSession() = default;
GameSession::GameSession(GameSession&& other) noexcept
    : game(std::exchange(other.game, nullptr)), window(std::exchange(other.window, nullptr)),
      frameClock(std::move(other.frameClock)), keys(other.keys) {}

GameSession& GameSession::operator=(GameSession&& other) noexcept {
    if (this != &other) {
        delete game;
        delete window;
        game = std::exchange(other.game, nullptr);
        window = std::exchange(other.window, nullptr);
        frameClock = std::move(other.frameClock);
        keys = other.keys;
    }
    return *this;
}
GameSession::~GameSession() {
    delete game;
    delete window;
}

std::optional<GameSession> startGame() {
    const std::filesystem::path root = platform::assetsRoot();
    // The texture files decode on other threads from here on, while the
    // display is opened and the game instance reads everything else.
    ImagePreload::start(allTextureFiles(root));
    // 2-4. Full-screen modes. The desktop mode is asked for first: it opens
    // the display connection that the mode list then reuses.
    (void)sf::VideoMode::getDesktopMode();
    const std::vector<sf::VideoMode> modes = sf::VideoMode::getFullscreenModes();
    for (const std::string& line : describeModes(modes)) detailLine(line);
    if (!modes.empty() && modes.front().isValid()) detailLine("mode valid");
    // 5. The game instance, before the window: its settings name the mode.
    auto* game = new GameInstance(root, true);
    ImagePreload::finish();
    // 6-7. The window, in the mode the settings ask for (full screen for a
    // new player).
    auto* window = new sf::RenderWindow();
    game->display.window = window;
    const std::optional<std::string> modeProblem = game->display.open(game->display.mode);
    // 8. Splash.
    {
        sf::Texture splashTexture;
        if (splashTexture.loadFromFile((root / "Assets/styles/global/welcomelogo.png").string())) {
            sf::Sprite splashSprite(splashTexture);
            window->clear(sf::Color(225, 225, 225, 255));
            const sf::FloatRect b = splashSprite.getGlobalBounds();
            splashSprite.setOrigin(b.width / 2.f, b.height / 2.f);
            splashSprite.setPosition(static_cast<float>(window->getSize().x) / 2.f,
                                     static_cast<float>(window->getSize().y) / 2.f);
            window->draw(splashSprite);
            window->display();
        }
    }
    // 9. Platform client. A documents folder that cannot be written (read
    // only, full, or a file named like it) does not stop the game: it runs
    // with saving off and says why.
    if (!platform::SteamAPI_Init()) {
        const std::string why = platform::lastInitError();
        if (!platform::SteamAPI_InitWithoutSaving()) {
            platform::showMessageBox("Wirl cannot start", "The platform client could not be started: " + why);
            window->close();
            delete game;
            delete window;
            return std::nullopt;
        }
        game->disableSaving(why);
    }
    // 10-12. Hand over the window, the render texture and the view.
    game->windowPtr = window;
    if (game->renderTexture) game->renderTexture->create(window->getSize().x, window->getSize().y);
    game->camera.view = sf::View(sf::Vector2f(0, 0), sf::Vector2f(1920, 1080));
    game->onResize(window->getSize());
    if (modeProblem) game->openPopup(*modeProblem, 0);
    // 13-16.
    game->loadStartLevel();
    window->setFramerateLimit(100);
    GameSession session;
    session.game = game;
    session.window = window;
    session.frameClock = std::make_unique<sf::Clock>();
    game->buildStaticWidgets();
    return session;
}

void runFrame(GameSession& s, std::optional<float> fixedDt) {
    platform::SteamAPI_RunCallbacks();
    sf::Event e;
    while (s.window->isOpen() && s.window->pollEvent(e)) routeEvent(*s.game, s.keys, e);
    const float measured = s.frameClock->restart().asSeconds();
    s.game->tick(fixedDt.value_or(measured));
}

int runGame(const std::filesystem::path& archive) {
    // A file size limit makes a write fail with an error the game reports,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::optional<GameSession> session = startGame();
    if (!session) return 0;
    if (!archive.empty()) session->game->importPlaylistArchive(archive);
    while (session->window->isOpen()) runFrame(*session);
    platform::SteamAPI_Shutdown();
    return 0;
}

} // namespace wirl
