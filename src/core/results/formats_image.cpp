#include "core/results/formats_image.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace zelpa {

namespace {

constexpr std::array<FormatImage, 4> Formats{FormatImage::Bmp, FormatImage::Png, FormatImage::Svg,
                                             FormatImage::Pdf};

std::string EnMinuscules(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::optional<FormatImage> FormatNomme(const std::string& nom) {
    for (const FormatImage f : Formats) {
        if (nom == ExtensionImage(f)) {
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace

const char* ExtensionImage(FormatImage format) {
    switch (format) {
        case FormatImage::Bmp:
            return "bmp";
        case FormatImage::Png:
            return "png";
        case FormatImage::Svg:
            return "svg";
        case FormatImage::Pdf:
            return "pdf";
    }
    return "bmp";
}

std::optional<FormatImage> FormatDuChemin(const std::string& chemin) {
    const auto point = chemin.rfind('.');
    const auto barre = chemin.rfind('/');
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) {
        return std::nullopt;
    }
    return FormatNomme(EnMinuscules(chemin.substr(point + 1)));
}

std::optional<std::vector<FormatImage>> LitFormatsImage(const std::string& liste,
                                                        std::string& inconnu) {
    std::vector<FormatImage> formats;
    std::size_t debut = 0;
    for (;;) {
        const auto virgule = liste.find(',', debut);
        const std::string nom =
            liste.substr(debut, virgule == std::string::npos ? std::string::npos : virgule - debut);
        const auto format = FormatNomme(EnMinuscules(nom));
        if (!format) {
            inconnu = nom;
            return std::nullopt;
        }
        if (std::find(formats.begin(), formats.end(), *format) == formats.end()) {
            formats.push_back(*format);
        }
        if (virgule == std::string::npos) {
            return formats;
        }
        debut = virgule + 1;
    }
}

}  // namespace zelpa
