// genframes: writes the about window's animation, a1.bmp .. a38.bmp, into a folder.
//
//   genframes OUTDIR
//
// The scene is a small solar system seen from slightly above its plane: a glowing sun whose rays turn
// slowly, a blue-green planet that goes once round the sun and turns twice on its axis, and a moon that
// circles the planet twice, passing in front of it and behind it. Every motion completes a whole number
// of turns in the 38 frames, so frame 1 follows frame 38 without a jump. Each frame is an 80 x 100
// 24-bit Windows bitmap; the about window stretches it to its picture area. Pixels are rendered with
// 4 x 4 supersampling, so the frames need no font and no display.
#include <QDir>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 38;
constexpr int kWidth = 80;
constexpr int kHeight = 100;
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec normalized(Vec a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1.0 / l) : a;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
Rgb mix(Rgb a, Rgb b, double t) {
    return a * (1 - t) + b * t;
}

double smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// World: the orbits lie in the x-z plane, y points up; the sun is at the origin. The camera looks at
// the plane from above at kTilt, orthographically, with a slight size change with distance.
constexpr double kTilt = 0.95; // radians above the orbital plane
constexpr double kCenterX = 40.0;
constexpr double kCenterY = 50.0;

// View coordinates: x right, y down, z towards the viewer.
Vec toView(Vec w) {
    const double c = std::cos(kTilt), s = std::sin(kTilt);
    return {w.x, -(w.y * c) + w.z * s, w.z * c + w.y * s};
}
Vec fromView(Vec v) {
    const double c = std::cos(kTilt), s = std::sin(kTilt);
    return {v.x, -v.y * c + v.z * s, v.y * s + v.z * c};
}
double perspective(double depth) {
    return 1.0 + depth * 0.006;
}

struct Body {
    Vec world;                                // centre
    double radius;                            // in world units
    double sx = 0, sy = 0, sr = 0, depth = 0; // projected
    void project() {
        const Vec v = toView(world);
        const double k = perspective(v.z);
        sx = kCenterX + v.x * k;
        sy = kCenterY + v.y * k;
        sr = radius * k;
        depth = v.z;
    }
};

// A pseudo-random value in [0, 1) for an integer pair (the star field).
double hash(int a, int b) {
    unsigned h = unsigned(a) * 374761393u + unsigned(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xffffff) / double(0x1000000);
}

struct Star {
    double x, y, size, phase;
};

std::vector<Star> makeStars() {
    std::vector<Star> stars;
    for (int i = 0; i < 70; ++i) {
        stars.push_back({hash(i, 1) * kWidth, hash(i, 2) * kHeight, 0.35 + hash(i, 3) * 0.5,
                         std::floor(hash(i, 4) * kFrames)});
    }
    return stars;
}

Rgb space(double x, double y, const std::vector<Star>& stars, int frame) {
    // Deep blue at the top fading to near black, with a faint violet haze round the sun.
    const double d = std::hypot(x - kCenterX, y - kCenterY);
    Rgb c = mix(Rgb{0.02, 0.03, 0.12}, Rgb{0.0, 0.0, 0.03}, std::clamp(y / kHeight, 0.0, 1.0));
    c = c + Rgb{0.10, 0.04, 0.14} * std::exp(-d / 22.0);
    for (const Star& s : stars) {
        const double dd = std::hypot(x - s.x, y - s.y);
        if (dd > 2.0) continue;
        // Each star twinkles once per cycle, at its own moment.
        const double twinkle = 0.6 + 0.4 * std::cos(2 * kPi * (frame - s.phase) / kFrames);
        const double v = std::exp(-dd * dd / (2 * s.size * s.size * 0.25)) * twinkle;
        c = c + Rgb{0.9, 0.9, 1.0} * v;
    }
    return c;
}

// The sun: a hot disc with darker limb, a glow and twelve soft rays that turn by one ray spacing per
// cycle.
Rgb sunLight(double x, double y, int frame, double* coverage) {
    const double dx = x - kCenterX, dy = y - kCenterY;
    const double d = std::hypot(dx, dy);
    const double r = 7.5;
    const double angle = std::atan2(dy, dx) - 2 * kPi / 12 * frame / kFrames;
    const double rays = std::pow(0.5 + 0.5 * std::cos(12 * angle), 3.0);
    const double pulse = 1.0 + 0.08 * std::sin(2 * kPi * 2 * frame / kFrames);
    Rgb glow = Rgb{1.0, 0.55, 0.1} * (std::exp(-(d - r) / 3.5) * 0.7 * (d > r ? 1 : 0));
    glow = glow + Rgb{1.0, 0.75, 0.2} * (rays * std::exp(-(d - r) / (4.0 * pulse)) * 0.7 * (d > r ? 1 : 0));
    *coverage = 1.0 - smooth(r - 0.5, r + 0.5, d);
    const double mu = std::sqrt(std::max(0.0, 1.0 - (d / r) * (d / r)));
    const Rgb disc = mix(Rgb{1.0, 0.45, 0.05}, Rgb{1.0, 0.97, 0.75}, std::pow(mu, 0.6));
    return mix(glow, disc, *coverage);
}

// Land where a few waves of longitude and latitude add up high enough; whole frequencies in
// longitude keep the surface continuous all the way round.
double landHeight(double lon, double lat) {
    return 0.55 * std::sin(2 * lon + 1.3 * std::sin(3 * lat)) + 0.35 * std::cos(3 * lon - 2.0 * lat + 0.7) +
           0.25 * std::sin(5 * lon + 4.0 * lat) + 0.2 * std::cos(lat * 2.5);
}

Rgb planetSurface(Vec normalWorld, double spin) {
    const double lat = std::asin(std::clamp(normalWorld.y, -1.0, 1.0));
    const double lon = std::atan2(normalWorld.z, normalWorld.x) + spin;
    if (std::abs(lat) > 1.15) return {0.95, 0.97, 1.0};
    const double h = landHeight(lon, lat);
    if (h > 0.35) return mix(Rgb{0.28, 0.74, 0.28}, Rgb{0.68, 0.58, 0.32}, smooth(0.6, 0.95, h));
    return mix(Rgb{0.10, 0.32, 0.78}, Rgb{0.20, 0.58, 0.95}, smooth(0.0, 0.35, h));
}

Rgb moonSurface(Vec n) {
    const double craters = 0.5 + 0.5 * std::sin(7 * n.x + 3 * n.y) * std::cos(5 * n.z - 2 * n.y);
    return mix(Rgb{0.55, 0.55, 0.58}, Rgb{0.80, 0.79, 0.76}, craters);
}

// Shades a sphere at one sample: returns the coverage in [0, 1] and the lit colour.
template <class Surface> double sphereSample(const Body& b, double x, double y, Surface surface, Rgb* out) {
    const double dx = (x - b.sx) / b.sr, dy = (y - b.sy) / b.sr;
    const double rr = dx * dx + dy * dy;
    if (rr >= 1.0) return 0.0;
    const Vec nView{dx, dy, std::sqrt(1.0 - rr)};
    const Vec n = fromView(nView);
    const Vec toSun = normalized(Vec{} - b.world);
    const double lambert = std::max(0.0, dot(n, toSun));
    const double light = 0.14 + 1.1 * lambert;
    Rgb c = surface(n) * light;
    // A thin blue rim of atmosphere on the lit side.
    c = c + Rgb{0.25, 0.45, 1.0} * (std::pow(1.0 - nView.z, 3.0) * 0.5 * (0.3 + lambert));
    *out = c;
    // Soft edge: the last tenth of the radius fades into the background.
    return 1.0 - smooth(0.90, 1.0, std::sqrt(rr));
}

QImage renderFrame(int frame, const std::vector<Star>& stars) {
    const double t = double(frame) / kFrames; // 0 .. 1 over the cycle
    const double orbit = 2 * kPi * t;         // one turn round the sun
    const double spin = 2 * kPi * 2 * t;      // two turns on its axis
    const double moonAngle = 2 * kPi * 2 * t; // two turns round the planet

    Body planet{Vec{25.0 * std::cos(orbit), 0.0, 25.0 * std::sin(orbit)}, 8.0};
    const double moonTilt = 0.35;
    Body moon{planet.world + Vec{11.0 * std::cos(moonAngle), 11.0 * std::sin(moonAngle) * std::sin(moonTilt),
                                 11.0 * std::sin(moonAngle) * std::cos(moonTilt)},
              2.9};
    planet.project();
    moon.project();

    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    const Vec sunWorld{};
    const double sunDepth = toView(sunWorld).z;
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            Rgb sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples, y = py + (sy + 0.5) / kSamples;
                    Rgb c = space(x, y, stars, frame);
                    double sunCover = 0;
                    const Rgb sun = sunLight(x, y, frame, &sunCover);
                    // The glow adds light; the disc covers what lies behind it.
                    const Rgb glowOnly = sunCover < 1.0 ? sun : Rgb{};
                    struct Layer {
                        double depth;
                        int kind;
                    };
                    Layer layers[3] = {{sunDepth, 0}, {planet.depth, 1}, {moon.depth, 2}};
                    std::sort(std::begin(layers), std::end(layers),
                              [](const Layer& a, const Layer& b) { return a.depth < b.depth; });
                    for (const Layer& l : layers) {
                        Rgb lc;
                        double cover = 0;
                        if (l.kind == 0) {
                            c = sunCover > 0 ? mix(c + glowOnly * (1 - sunCover), sun, sunCover)
                                             : c + glowOnly;
                            continue;
                        }
                        if (l.kind == 1)
                            cover = sphereSample(
                                planet, x, y, [spin](Vec n) { return planetSurface(n, spin); }, &lc);
                        else
                            cover = sphereSample(moon, x, y, moonSurface, &lc);
                        if (cover > 0) c = mix(c, lc, cover);
                    }
                    sum = sum + c;
                }
            }
            sum = sum * (1.0 / (kSamples * kSamples));
            auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
            image.setPixel(px, py, qRgb(channel(sum.r), channel(sum.g), channel(sum.b)));
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: genframes OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "genframes: cannot create %s\n", argv[1]);
        return 1;
    }
    const std::vector<Star> stars = makeStars();
    for (int n = 1; n <= kFrames; ++n) {
        // Frame n shows the scene at step n - 1, so a1.bmp starts the cycle.
        const QImage image = renderFrame(n - 1, stars);
        const QString path = QDir(outDir).filePath(QStringLiteral("a%1.bmp").arg(n));
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "genframes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
