// Builds one of our stroke-font files (the format is in
// platform/graph/strokefont.h) from the Hershey fonts of Debian's
// hershey-fonts-data package.
//
//   hershey2chr <font> <hershey dir> <out.chr>
//
// <font> is one of the recipes below (TRIP, LITT, ..., SYSV). ASCII 32..126
// come from the recipe's Hershey face; the Cyrillic letters of code page 866
// from the Hershey Cyrillic sets, scaled to the face's capital and small
// letter heights and slanted like an italic face; the letters those sets
// lack are composed. The no-break space is a space, the two middle dots are
// the face's full stop raised to the middle of the small letters. Every other
// byte (control bytes, DEL, the box drawing and block characters, the other
// signs of the upper half) gets no moves and advance 0.
//
// A .jhf file holds one glyph per line: a 5-character glyph number, a
// 3-character count of coordinate pairs, then the pairs as characters offset
// from 'R' (x right, y down from the glyph's centre); the first pair is the
// glyph's left and right bound and " R" lifts the pen. The capitals reach
// from y = -12 to the baseline at y = 9. A long glyph may go on over the
// following lines. The files of ASCII faces hold the characters from the
// space on, in order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/strokefont.h"
#include "pc/text.h"

namespace {

namespace sf = pc::graph::stroke_format;

// Font units per Hershey unit at a recipe scale of 1: half units keep the
// scaled and slanted letters close to their drawn shape.
constexpr double units_per_hershey = 2.0;
constexpr double hershey_baseline = 9.0;

struct Recipe {
  const char* key;   // the file is <key>.CHR
  const char* name;  // the name in the header
  const char* face;  // the Hershey face of the ASCII characters
  double scale;      // the size of the whole font against the Hershey design
  double slant;      // the face's lean (x per unit of height), given to the upright Cyrillic letters
  int space;         // the space's advance in Hershey units; 0 keeps the face's
};

// Roman simplex and Futura light are one design in the Hershey data, so the
// sans serif face takes the double-stroke Futura to look unlike simplex; the
// complex face is the serifed Times Roman, the european one Times italic.
// Small is simplex at 3/5 of the size. Sysv is a half-size sans with narrow
// spaces, so that a line of spaced-out capitals fits the screen at large
// sizes.
constexpr Recipe recipes[] = {
    {"TRIP", "TRIP", "rowmant", 1.0, 0.0, 0},  {"LITT", "LITT", "rowmans", 0.6, 0.0, 0},
    {"SANS", "SANS", "futuram", 1.0, 0.0, 0},  {"GOTH", "GOTH", "gothiceng", 1.0, 0.0, 0},
    {"SCRI", "SCRI", "scripts", 1.0, 0.25, 0}, {"SIMP", "SIMP", "rowmans", 1.0, 0.0, 0},
    {"TSCR", "TSCR", "scriptc", 1.0, 0.25, 0}, {"LCOM", "LCOM", "timesr", 1.0, 0.0, 0},
    {"EURO", "EURO", "timesi", 1.0, 0.2, 0},   {"SYSV", "Sysv", "futural", 0.5, 0.0, 12},
};

// Where the Cyrillic letters lie in the Hershey Cyrillic sets (both draw the
// same complex design). cyrilc_1.jhf holds А..Щ, Hershey 2801..2826, on the
// ASCII letters A..Z and а..щ, 2901..2926, on a..z. The last six letters of
// each case are only in cyrillic.jhf, which lays the alphabet out like a
// phonetic keyboard; there they stand on these characters. Its "c" repeats
// the capital Э, so the small э is made from that (marked by a blank here).
constexpr std::string_view last_capitals_at = "]$_CU^";  // Ъ Ы Ь Э Ю Я
constexpr std::string_view last_smalls_at = "|&~ u}";    // ъ ы ь э ю я
constexpr int first_capital_number = 2801;
constexpr int first_small_number = 2901;
constexpr int letters_in_cyrilc_1 = 26;

struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
};
using Polyline = std::vector<Point>;
using Strokes = std::vector<Polyline>;

// A glyph in Hershey units.
struct Shape {
  int number = 0;
  double left = 0, right = 0;
  Strokes strokes;
};

struct Ink {
  double x_min, x_max, y_min, y_max;
  double centre_x() const { return (x_min + x_max) / 2; }
  double centre_y() const { return (y_min + y_max) / 2; }
};

[[noreturn]] void die(const std::string& what) {
  std::cerr << "hershey2chr: " << what << "\n";
  std::exit(1);
}

std::optional<Ink> ink_of(const Strokes& strokes) {
  std::optional<Ink> ink;
  for (const Polyline& line : strokes)
    for (Point p : line) {
      if (!ink) ink = Ink{p.x, p.x, p.y, p.y};
      ink->x_min = std::min(ink->x_min, p.x);
      ink->x_max = std::max(ink->x_max, p.x);
      ink->y_min = std::min(ink->y_min, p.y);
      ink->y_max = std::max(ink->y_max, p.y);
    }
  return ink;
}

std::vector<Shape> read_jhf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<Shape> shapes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find_first_not_of(' ') == std::string::npos) continue;
    const std::string& head = lines[i];
    auto where = [&] { return path.string() + ", line " + std::to_string(i + 1); };
    if (head.size() < 8) die(where() + ": no glyph header");
    Shape s;
    int pairs = 0;
    try {
      s.number = std::stoi(head.substr(0, 5));
      pairs = std::stoi(head.substr(5, 3));
    } catch (const std::logic_error&) {
      die(where() + ": bad glyph header");
    }
    if (pairs < 1) die(where() + ": a glyph without bounds");
    std::string data = head.substr(8);
    while (data.size() < 2 * static_cast<std::size_t>(pairs) && i + 1 < lines.size()) data += lines[++i];
    if (data.size() < 2 * static_cast<std::size_t>(pairs)) die(where() + ": glyph cut short");
    s.left = data[0] - 'R';
    s.right = data[1] - 'R';
    Polyline line;
    for (int k = 1; k < pairs; ++k) {
      char cx = data[2 * k], cy = data[2 * k + 1];
      if (cx == ' ' && cy == 'R') {
        if (!line.empty()) s.strokes.push_back(std::move(line));
        line.clear();
      } else {
        line.push_back({static_cast<double>(cx - 'R'), static_cast<double>(cy - 'R')});
      }
    }
    if (!line.empty()) s.strokes.push_back(std::move(line));
    shapes.push_back(std::move(s));
  }
  // Some glyphs carry no width (the triplex J): they take their ink and
  // two units on either side.
  for (Shape& s : shapes)
    if (s.right <= s.left)
      if (auto ink = ink_of(s.strokes)) {
        s.left = ink->x_min - 2;
        s.right = ink->x_max + 2;
      }
  return shapes;
}

Ink ink_or_die(const Shape& s, const std::string& what) {
  auto ink = ink_of(s.strokes);
  if (!ink) die("the glyph for " + what + " has no strokes");
  return *ink;
}

Strokes moved(Strokes strokes, double dx, double dy) {
  for (Polyline& line : strokes)
    for (Point& p : line) p = {p.x + dx, p.y + dy};
  return strokes;
}

void add(Shape& to, const Strokes& strokes) { to.strokes.insert(to.strokes.end(), strokes.begin(), strokes.end()); }

// Two copies of `dot` side by side, the pair centred on (x, y).
Strokes diaeresis(const Strokes& dot, double x, double y) {
  auto ink = ink_of(dot);
  if (!ink) die("an empty dot");
  double half_gap = std::max(2.5, (ink->x_max - ink->x_min) / 2 + 1.5);
  Strokes both = moved(dot, x - half_gap - ink->centre_x(), y - ink->centre_y());
  Strokes right = moved(dot, x + half_gap - ink->centre_x(), y - ink->centre_y());
  both.insert(both.end(), right.begin(), right.end());
  return both;
}

Shape mirrored(Shape s) {
  for (Polyline& line : s.strokes)
    for (Point& p : line) p.x = -p.x;
  s.left = -s.left;
  s.right = -s.right;
  std::swap(s.left, s.right);
  return s;
}

// The strokes of `with` that `without` lacks: an accent.
Strokes difference(const Shape& with, const Shape& without) {
  Strokes extra;
  for (const Polyline& line : with.strokes)
    if (std::find(without.strokes.begin(), without.strokes.end(), line) == without.strokes.end()) extra.push_back(line);
  if (extra.empty()) die("no accent between two glyphs");
  return extra;
}

// The middle x of a glyph's top: where an accent over a leaning letter goes.
double top_centre(const Shape& s) {
  Ink ink = ink_or_die(s, "an accented letter");
  std::optional<Ink> top;
  for (const Polyline& line : s.strokes)
    for (Point p : line)
      if (p.y <= ink.y_min + 1) {
        if (!top) top = Ink{p.x, p.x, p.y, p.y};
        top->x_min = std::min(top->x_min, p.x);
        top->x_max = std::max(top->x_max, p.x);
      }
  return top->centre_x();
}

// How a source glyph is fitted into the font: scaled by (sx, sy) about the
// glyph's left bound and the baseline, then leant by `slant` about the
// height `pivot` (Hershey units above the baseline, after scaling).
struct Fit {
  double sx = 1, sy = 1;
  double slant = 0;
  double pivot = 0;
};

struct Encoded {
  std::vector<std::int8_t> moves;  // x, y pairs
  int advance = 0;
};

class FontBuilder {
 public:
  explicit FontBuilder(double units) : m_units(units) {}

  void set(unsigned char code, const Shape& s, const Fit& fit, const std::string& what) {
    Encoded e;
    double advance = std::round((s.right - s.left) * fit.sx * m_units);
    if (advance < 0 || advance > 255) die(what + ": advance out of range");
    e.advance = static_cast<int>(advance);
    bool first_line = true;
    for (const Polyline& line : s.strokes) {
      if (!first_line) {
        e.moves.push_back(static_cast<std::int8_t>(sf::lift));
        e.moves.push_back(0);
      }
      first_line = false;
      std::optional<std::pair<long, long>> last;
      for (Point p : line) {
        double height = (hershey_baseline - p.y) * fit.sy;
        double across = (p.x - s.left) * fit.sx + fit.slant * (height - fit.pivot);
        std::pair<long, long> q{std::lround(across * m_units), std::lround(height * m_units)};
        if (last == q) continue;  // rounding merged two points
        if (q.first < -127 || q.first > 127 || q.second < -127 || q.second > 127)
          die(what + ": a point beyond the range of a font unit");
        e.moves.push_back(static_cast<std::int8_t>(q.first));
        e.moves.push_back(static_cast<std::int8_t>(q.second));
        m_extents.x_min = std::min<int>(m_extents.x_min, q.first);
        m_extents.x_max = std::max<int>(m_extents.x_max, q.first);
        m_extents.y_min = std::min<int>(m_extents.y_min, q.second);
        m_extents.y_max = std::max<int>(m_extents.y_max, q.second);
        last = q;
      }
    }
    if (e.moves.size() / 2 > 255) die(what + ": too many moves for one glyph");
    m_glyphs[code] = std::move(e);
  }

  int to_units(double hershey) const { return static_cast<int>(std::lround(hershey * m_units)); }

  std::vector<std::uint8_t> write(const std::string& name, int cap, int x_height, int descent) const {
    std::vector<std::uint8_t> out(sf::moves_offset, 0);
    std::copy(std::begin(sf::magic), std::end(sf::magic), out.begin());
    out[sf::at_version] = sf::version;
    if (name.empty() || name.size() > static_cast<std::size_t>(sf::name_size)) die("bad font name " + name);
    std::copy(name.begin(), name.end(), out.begin() + sf::at_name);
    if (cap < 1 || cap > 127 || x_height < 1 || x_height > cap || descent < 0 || descent > 127)
      die("font metrics out of range");
    out[sf::at_cap_height] = static_cast<std::uint8_t>(cap);
    out[sf::at_x_height] = static_cast<std::uint8_t>(x_height);
    out[sf::at_descent] = static_cast<std::uint8_t>(descent);
    pc::graph::FontExtents ext = m_extents;
    if (ext.x_min > ext.x_max) ext = {0, 0, 0, 0};  // a font without a single point
    int extents[4] = {ext.x_min, ext.x_max, ext.y_min, ext.y_max};
    for (int k = 0; k < 4; ++k)
      out[sf::at_extents + k] = static_cast<std::uint8_t>(static_cast<std::int8_t>(extents[k]));
    std::size_t moves = 0;
    for (std::size_t code = 0; code < sf::glyph_count; ++code) {
      const Encoded& e = m_glyphs[code];
      std::size_t count = e.moves.size() / 2;
      std::size_t at = sf::header_size + code * sf::glyph_entry_size;
      out[at] = moves & 0xFF;
      out[at + 1] = (moves >> 8) & 0xFF;
      out[at + 2] = static_cast<std::uint8_t>(count);
      out[at + 3] = static_cast<std::uint8_t>(e.advance);
      for (std::int8_t v : e.moves) out.push_back(static_cast<std::uint8_t>(v));
      moves += count;
    }
    if (moves > 0xFFFF) die("too many moves for one font");
    out[sf::at_move_count] = moves & 0xFF;
    out[sf::at_move_count + 1] = (moves >> 8) & 0xFF;
    return out;
  }

 private:
  double m_units;
  pc::graph::FontExtents m_extents{127, -127, 127, -127};
  Encoded m_glyphs[sf::glyph_count];
};

const Shape& ascii(const std::vector<Shape>& face, char c) {
  std::size_t at = static_cast<unsigned char>(c) - 32;
  if (at >= face.size()) die(std::string("the face lacks the character ") + c);
  return face[at];
}

// The Cyrillic letters А..я (U+0410..U+044F), in Unicode order.
std::map<char32_t, Shape> cyrillic_letters(const std::filesystem::path& dir) {
  std::vector<Shape> alphabetical = read_jhf(dir / "cyrilc_1.jhf");
  std::vector<Shape> phonetic = read_jhf(dir / "cyrillic.jhf");
  std::map<char32_t, Shape> letters;
  for (int i = 0; i < letters_in_cyrilc_1; ++i) {
    const Shape& capital = ascii(alphabetical, static_cast<char>('A' + i));
    const Shape& small = ascii(alphabetical, static_cast<char>('a' + i));
    if (capital.number != first_capital_number + i || small.number != first_small_number + i)
      die("cyrilc_1.jhf does not hold the Cyrillic alphabet where expected");
    letters[U'А' + i] = capital;
    letters[U'а' + i] = small;
  }
  if (ascii(phonetic, 'A').strokes != letters[U'А'].strokes) die("cyrillic.jhf is not the design of cyrilc_1.jhf");
  for (int i = 0; i < 6; ++i) {
    letters[U'Ъ' + i] = ascii(phonetic, last_capitals_at[i]);
    if (last_smalls_at[i] != ' ') letters[U'ъ' + i] = ascii(phonetic, last_smalls_at[i]);
  }
  // The small э is the capital brought down to the height of the small letters.
  const double f = (hershey_baseline - ink_or_die(letters[U'н'], "н").y_min) /
                   (hershey_baseline - ink_or_die(letters[U'Н'], "Н").y_min);
  Shape small_e = letters[U'Э'];
  for (Polyline& line : small_e.strokes)
    for (Point& p : line) p = {p.x * f, hershey_baseline - (hershey_baseline - p.y) * f};
  small_e.left *= f;
  small_e.right *= f;
  letters[U'э'] = small_e;
  return letters;
}

int usage() {
  std::cerr << "usage: hershey2chr <font> <hershey dir> <out.chr>\n  fonts:";
  for (const Recipe& r : recipes) std::cerr << " " << r.key;
  std::cerr << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const Recipe* recipe = nullptr;
  for (const Recipe& r : recipes)
    if (std::string_view(argv[1]) == r.key) recipe = &r;
  if (!recipe) return usage();
  const std::filesystem::path dir = argv[2];
  const std::filesystem::path out_path = argv[3];

  std::vector<Shape> face = read_jhf(dir / (std::string(recipe->face) + ".jhf"));
  std::map<char32_t, Shape> cyrillic = cyrillic_letters(dir);
  const Shape cyrillic_stop = ascii(read_jhf(dir / "cyrilc_1.jhf"), '.');

  // The heights the letters are fitted to, in Hershey units above the baseline.
  auto height_of = [](const Shape& s, const std::string& what) { return hershey_baseline - ink_or_die(s, what).y_min; };
  const double face_cap = height_of(ascii(face, 'H'), "H");
  const double face_x = height_of(ascii(face, 'x'), "x");
  const double face_descent = ink_or_die(ascii(face, 'p'), "p").y_max - hershey_baseline;
  const double cyrillic_cap = height_of(cyrillic[U'Н'], "Н");
  const double cyrillic_x = height_of(cyrillic[U'н'], "н");

  const double cap_ratio = face_cap / cyrillic_cap;
  const double small_ratio = face_x / cyrillic_x;
  const Fit latin{};
  const Fit capital{cap_ratio, cap_ratio, recipe->slant, face_cap / 2};
  // Small letters take the face's x-height, but keep more of their width
  // when the face's small letters are much lower than the Cyrillic ones.
  const Fit small{std::sqrt(small_ratio * cap_ratio), small_ratio, recipe->slant, face_x / 2};

  FontBuilder font(units_per_hershey * recipe->scale);
  for (char c = ' '; c <= '~'; ++c) font.set(static_cast<unsigned char>(c), ascii(face, c), latin, std::string(1, c));
  Shape space = ascii(face, ' ');
  if (recipe->space > 0) space.right = space.left + recipe->space;
  font.set(' ', space, latin, "the space");

  // Letters composed from others, in the design they are drawn in.
  const double capital_accent_y = -15, small_accent_y = -9;
  std::map<char32_t, std::pair<Shape, Fit>> composed;
  {
    Shape e = cyrillic[U'Е'];
    add(e, diaeresis(cyrillic_stop.strokes, ink_or_die(e, "Е").centre_x(), capital_accent_y));
    composed[U'Ё'] = {e, capital};
    Shape s = cyrillic[U'е'];
    add(s, diaeresis(cyrillic_stop.strokes, ink_or_die(s, "е").centre_x(), small_accent_y));
    composed[U'ё'] = {s, small};
  }
  composed[U'Є'] = {mirrored(cyrillic[U'Э']), capital};
  composed[U'є'] = {mirrored(cyrillic[U'э']), small};
  {
    // The Ukrainian yi is the face's own i with its dot doubled.
    Shape i = ascii(face, 'i');
    Strokes dot, stem;
    for (const Polyline& line : i.strokes) {
      auto ink = ink_of({line});
      (ink->y_max < hershey_baseline - face_x ? dot : stem).push_back(line);
    }
    double dot_x, dot_y;
    if (dot.empty()) {
      dot = cyrillic_stop.strokes;
      dot_x = ink_or_die(i, "i").centre_x();
      dot_y = hershey_baseline - face_x - 4;
    } else {
      dot_x = ink_of(dot)->centre_x();
      dot_y = ink_of(dot)->centre_y();
    }
    Shape yi = i;
    yi.strokes = stem;
    add(yi, diaeresis(dot, dot_x, dot_y));
    composed[U'ї'] = {yi, latin};
    Shape capital_yi = ascii(face, 'I');
    add(capital_yi, diaeresis(dot, top_centre(capital_yi), capital_accent_y));
    composed[U'Ї'] = {capital_yi, latin};
  }
  {
    // The short u takes the breve of the short i.
    auto breve_over = [&](char32_t base, char32_t short_i, char32_t plain_i) {
      Strokes breve = difference(cyrillic[short_i], cyrillic[plain_i]);
      Shape s = cyrillic[base];
      double dx = top_centre(s) - top_centre(cyrillic[short_i]);
      add(s, moved(breve, dx, 0));
      return s;
    };
    composed[U'Ў'] = {breve_over(U'У', U'Й', U'И'), capital};
    composed[U'ў'] = {breve_over(U'у', U'й', U'и'), small};
  }

  for (int code = 0x80; code <= 0xFF; ++code) {
    char32_t cp = pc::codepage::detail::cp866[code - 0x80];
    auto what = "code page byte " + std::to_string(code);
    auto byte = static_cast<unsigned char>(code);
    if (auto it = composed.find(cp); it != composed.end()) {
      font.set(byte, it->second.first, it->second.second, what);
    } else if (cp >= U'А' && cp <= U'Я') {
      font.set(byte, cyrillic[cp], capital, what);
    } else if (cp >= U'а' && cp <= U'я') {
      font.set(byte, cyrillic[cp], small, what);
    } else if (cp == U'\u00A0') {
      font.set(byte, space, latin, what);
    } else if (cp == U'·' || cp == U'∙') {
      Shape stop = ascii(face, '.');
      double middle = hershey_baseline - face_x / 2;
      stop.strokes = moved(stop.strokes, 0, middle - ink_or_die(stop, ".").centre_y());
      font.set(byte, stop, latin, what);
    }
  }

  std::vector<std::uint8_t> bytes =
      font.write(recipe->name, font.to_units(face_cap), font.to_units(face_x), font.to_units(face_descent));
  if (out_path.has_parent_path()) std::filesystem::create_directories(out_path.parent_path());
  std::ofstream out(out_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) die("cannot write " + out_path.string());
  return 0;
}
