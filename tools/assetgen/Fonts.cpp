// The two game fonts are free fonts from Debian packages, copied under our
// own file names with their licences beside them. A machine without those
// packages keeps the committed copies.
#include "Common.h"

#include <cstdio>

namespace ag {

namespace {

struct FontSource {
    const char* target;  // file name under Assets/fonts
    const char* font;    // installed font file
    const char* licence; // the package's copyright file
};

const FontSource kFonts[] = {
    {"anke", "/usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf",
     "/usr/share/doc/fonts-cantarell/copyright"},
    {"penna", "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-regular.otf",
     "/usr/share/doc/fonts-texgyre/copyright"},
};

} // namespace

void makeFonts(Ctx& ctx) {
    namespace fs = std::filesystem;
    const fs::path dir = ctx.assets / "fonts";
    fs::create_directories(dir);
    for (const FontSource& f : kFonts) {
        if (!fs::exists(f.font) || !fs::exists(f.licence)) {
            std::fprintf(stderr, "note: %s not installed, keeping %s.otf as it is\n", f.font, f.target);
            continue;
        }
        fs::copy_file(f.font, dir / (std::string(f.target) + ".otf"), fs::copy_options::overwrite_existing);
        fs::copy_file(f.licence, dir / (std::string(f.target) + ".LICENSE.txt"),
                      fs::copy_options::overwrite_existing);
        ctx.written += 2;
    }
}

} // namespace ag
