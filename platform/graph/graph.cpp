// The graphics library's public operations: start and close, results and
// messages, the driver and the fonts, and a thin layer over the painter for
// drawing. Every drawing call reaches the painter through started(), which
// makes the error stop when the screen has not been started.
#include "pc/graph.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "graph/state.h"
#include "machine/dos.h"
#include "machine/exits.h"
#include "pc/system.h"
#include "system/pc.h"
#include "system/report.h"

namespace pc::graph {

namespace {

constexpr const char* k_driver_file = "EGAVGA.DRV";
// GetMaxColor() answers with this for either screen, since the painter keeps only the low four
// bits of a colour when it writes a pixel.
constexpr int k_max_colour = 15;
constexpr std::size_t k_max_file = 1 << 20;  // no driver or font file is anywhere near this

struct StandardFont {
  const char* file;
  const char* name;
};
// The order fixes the font numbers. State's constructor puts the bitmap font in slot 0 and appends
// these after it, so TRIP.CHR is font 1, LITT.CHR font 2 and EURO.CHR font 9. Inserting or
// reordering an entry would renumber the fonts that programs select.
constexpr StandardFont k_standard_fonts[] = {
    {"TRIP.CHR", "TRIP"}, {"LITT.CHR", "LITT"}, {"SANS.CHR", "SANS"}, {"GOTH.CHR", "GOTH"}, {"SCRI.CHR", "SCRI"},
    {"SIMP.CHR", "SIMP"}, {"TSCR.CHR", "TSCR"}, {"LCOM.CHR", "LCOM"}, {"EURO.CHR", "EURO"},
};

State& gs() { return the_pc().graph; }
machine::Machine& machine() { return the_machine(); }

// A result about a file keeps the file's name for the message, which is
// asked for after the result has been read.
void set_result(int code, std::string file = {}) {
  gs().result = code;
  // A result without a file leaves the earlier name in place, so a grOk set later does not wipe
  // the name a message may still need.
  if (!file.empty()) gs().result_file = std::move(file);
}

// The message goes both to the program's own output and to the host. The exception then ends the
// program with exit code 1, so callers such as started() need no path for a return.
[[noreturn]] void not_initialized() {
  const std::string message = "Graphics Error: Graphics not initialized (use InitGraph)";
  system::Write(String(message));
  system::WriteLn();
  system::report_to_host(message + "\n");
  throw machine::ProgramExit{1};
}

// The painter of the started screen.
Painter& started() {
  // The check comes before the painter is touched, because the painter has a surface to draw on
  // only after InitGraph() has reset it.
  if (!gs().active) not_initialized();
  machine().service();
  return gs().painter;
}

// A drawing call: the started screen's painter draws, and the screen is
// marked as changed for the window.
template <class Draw>
void draw(Draw&& d) {
  // The change is marked only after the drawing is done. If started() throws, neither the drawing
  // nor the mark happens.
  d(started());
  machine().video.touch();
}

std::string upper(std::string s) {
  // toupper() is undefined for negative values other than EOF, and a plain char above 127 may be
  // negative, hence the step through unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// "dir" + "\" + "FILE", as DOS joins a directory and a file name.
std::string join_dos(const std::string& dir, const std::string& file) {
  if (dir.empty()) return file;
  char last = dir.back();
  // A path that already ends in a separator gets no second one. A bare drive such as "C:" also
  // stays without one: "C:" and "A.CHR" give "C:A.CHR", which DOS reads relative to that drive's
  // current directory, not its root.
  if (last == '\\' || last == '/' || last == ':') return dir + file;
  return dir + "\\" + file;
}

enum class FileRead { Ok, Missing, TooLarge };

// Bytes are filled only when the answer is Ok. Callers turn Missing and TooLarge into different
// results, so the two must stay apart.
FileRead read_dos_file(const std::string& dos_path, std::vector<std::uint8_t>& bytes) {
  std::filesystem::path host = machine::dos::resolve_path(machine(), dos_path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host, ec)) return FileRead::Missing;
  // A file of exactly 1,048,576 bytes still passes. If the size cannot be read, file_size()
  // returns the largest possible value, so that failure also ends here as TooLarge rather than as
  // an exception.
  if (std::filesystem::file_size(host, ec) > k_max_file) return FileRead::TooLarge;
  std::ifstream in(host, std::ios::binary);
  if (!in) return FileRead::Missing;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return FileRead::Ok;
}

// The page count must match as well as the size, so a driver entry of 640 x 350 with one page has
// no video mode. InitGraph() reports such an entry as an invalid driver.
std::optional<machine::VideoMode> video_mode_of(const DriverMode& m) {
  if (m.width == 640 && m.height == 480 && m.pages == 1) return machine::VideoMode::Vga640x480;
  if (m.width == 640 && m.height == 350 && m.pages == 2) return machine::VideoMode::Ega640x350;
  return std::nullopt;
}

// Either the stroke face or the bitmap face is held, not both; SetTextStyle() keeps the same rule
// when it picks a stroke font. The text calls dereference face() without a check, so one of the
// two must be present at all times.
void use_bitmap_font(int size) {
  State& s = gs();
  s.stroke_face.reset();
  s.bitmap_face.emplace(size);
}

// Only fonts read from disk are dropped. Registered fonts and the slots themselves stay, so font
// numbers remain valid after CloseGraph() and a dropped font is read again on its next use. The
// stroke face goes first, so that it does not outlive the font it was made from.
void free_loaded_fonts() {
  State& s = gs();
  s.stroke_face.reset();
  for (FontSlot& slot : s.fonts) slot.loaded.reset();
  use_bitmap_font(1);
}

// A font slot's font, loading it from the driver directory if need be.
const StrokeFont* font_of(FontSlot& slot) {
  // A font already in memory is used without looking at the disk, so a registered font needs no
  // file.
  if (const StrokeFont* f = slot.font()) return f;
  std::vector<std::uint8_t> bytes;
  switch (read_dos_file(join_dos(gs().driver_dir, slot.file), bytes)) {
    case FileRead::Missing: set_result(grFontNotFound, slot.file); return nullptr;
    case FileRead::TooLarge: set_result(grInvalidFont, slot.file); return nullptr;
    case FileRead::Ok: break;
  }
  FontLoad load = load_stroke_font(bytes);
  if (!load.font) {
    set_result(grInvalidFont, slot.file);
    return nullptr;
  }
  // The slot owns the font, and the returned pointer refers to the slot's copy. It is good only
  // until free_loaded_fonts() runs or the slot's font is replaced.
  slot.loaded = std::move(load.font);
  return &*slot.loaded;
}

ImageOp image_op(Word op) {
  switch (op) {
    case XORPut: return ImageOp::Xor;
    case OrPut: return ImageOp::Or;
    case AndPut: return ImageOp::And;
    case NotPut: return ImageOp::Not;
    // An unknown operation draws as a plain copy and sets no error result.
    default: return ImageOp::Copy;
  }
}

// The heap block at `bitmap`, from there to its end: images are never read
// or written past their block.
std::span<std::uint8_t> block_at(Pointer bitmap) {
  // A null pointer gives an empty span, which get_image() and put_image() see as a block too small
  // to use. For a pointer into the middle of a block, only the bytes from there to its end count.
  std::size_t room = bitmap ? the_pc().rtl.heap.room_at(bitmap) : 0;
  return {static_cast<std::uint8_t*>(bitmap), room};
}

}  // namespace

State::State() {
  fonts.emplace_back();  // 0: the bitmap font
  // The last two fields are the registered and the loaded font. Both start empty, so a standard
  // font is read from disk only when SetTextStyle() first asks for it.
  for (const StandardFont& f : k_standard_fonts) fonts.push_back({f.file, f.name, std::nullopt, std::nullopt});
  bitmap_face.emplace(1);
}

// ---------------------------------------------------------------------------
// Start and end

void InitGraph(Integer& driver, Integer& mode, const String& path) {
  State& s = gs();
  // Starting again closes the old screen before anything is checked, so a failed restart leaves
  // the program in text mode.
  if (s.active) CloseGraph();
  // A failure is reported twice: through GraphResult() and in the caller's driver variable, which
  // takes the error code. The mode variable is left as it was.
  auto fail = [&](int code, std::string file = {}) {
    set_result(code, std::move(file));
    driver = static_cast<Integer>(code);
  };

  const machine::Adapter adapter = machine().adapter();
  int d = driver, m = mode;
  // Detection picks both the driver and its highest mode, ignoring the mode passed in. With an
  // explicit driver the caller's mode is kept and looked up in the driver file below.
  if (d == Detect) {
    if (adapter == machine::Adapter::None) return fail(grNotDetected);
    d = adapter == machine::Adapter::Vga ? VGA : EGA;
    m = adapter == machine::Adapter::Vga ? VGAHi : EGAHi;
  } else if ((d != VGA && d != EGA) || adapter == machine::Adapter::None ||
             (d == VGA && adapter != machine::Adapter::Vga)) {
    // An EGA driver is accepted on a VGA adapter, but not the other way round.
    return fail(grNotDetected);
  }

  const std::string dir(path.view());
  // A driver given to RegisterGraphDriver() takes the place of the file, and the path then serves
  // only to find fonts.
  std::optional<DriverFile> file = s.registered_driver;
  if (!file) {
    std::vector<std::uint8_t> bytes;
    FileRead read = read_dos_file(join_dos(dir, k_driver_file), bytes);
    if (read == FileRead::Missing) return fail(grFileNotFound, k_driver_file);
    if (read == FileRead::Ok) file = decode_driver(bytes);
    // This covers both a file that does not decode and one that is too large, since in either case
    // no driver was produced.
    if (!file) return fail(grInvalidDriver, k_driver_file);
  }
  // The entry points into the local driver, which therefore has to live until the surface has been
  // built from the entry's size.
  const DriverMode* entry = file->find(d, m);
  if (!entry) return fail(grInvalidMode);
  std::optional<machine::VideoMode> video_mode = video_mode_of(*entry);
  if (!video_mode) return fail(grInvalidDriver, k_driver_file);

  machine::Video& video = machine().video;
  // All checks that can refuse the start lie above this line, so a refused start has changed no
  // video mode. The mode is set before page(0) is asked for, because the painter must draw on a
  // page of the new mode.
  video.set_mode(*video_mode);
  s.painter.reset(Surface{video.page(0), entry->width, entry->height});
  s.active = true;
  s.background = 0;
  s.driver_dir = dir;
  use_bitmap_font(1);
  driver = static_cast<Integer>(d);
  mode = static_cast<Integer>(m);
  set_result(grOk);
}

void CloseGraph() {
  State& s = gs();
  // Closing a screen that is not open does nothing, and the stored result is left alone.
  if (!s.active) return;
  free_loaded_fonts();
  s.active = false;
  machine().video.set_mode(machine::VideoMode::Text80x25);
}

Integer GraphResult() {
  Integer r = static_cast<Integer>(gs().result);
  // Reading clears the result, so a second call returns grOk; a program that needs the code twice
  // must keep it. The file name stays for GraphErrorMsg().
  gs().result = grOk;
  return r;
}

String GraphErrorMsg(Integer code) {
  const std::string& file = gs().result_file;
  // The name is that of the last file recorded, whatever code is asked about: after a failed load
  // of TRIP.CHR, grFontNotFound gives "Font file not found (TRIP.CHR)". The fallback stands in
  // when no file has been recorded yet.
  auto with_file = [&](const char* what, const char* fallback) {
    return String(std::string(what) + " (" + (file.empty() ? fallback : file) + ")");
  };
  switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialized (use InitGraph)";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return with_file("Device driver file not found", k_driver_file);
    case grInvalidDriver: return with_file("Invalid device driver file", k_driver_file);
    case grNoLoadMem: return "Not enough memory to load driver";
    case grNoScanMem: return "Out of memory in scan fill";
    case grNoFloodMem: return "Out of memory in flood fill";
    case grFontNotFound: return with_file("Font file not found", "font");
    case grNoFontMem: return "Not enough memory to load font";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    case grInvalidFont: return with_file("Invalid font file", "font");
    case grInvalidFontNum: return "Invalid font number";
    default: return String("Graphics error (" + std::to_string(code) + ")");
  }
}

Integer RegisterGraphDriver(std::span<const std::uint8_t> image) {
  std::optional<DriverFile> d = decode_driver(image);
  if (!d) {
    set_result(grInvalidDriver, k_driver_file);
    return grInvalidDriver;
  }
  // The driver outlives CloseGraph(), so one registration serves later starts too.
  gs().registered_driver = std::move(d);
  return VGA;
}

Integer RegisterGraphFont(std::span<const std::uint8_t> image) {
  FontLoad load = load_stroke_font(image);
  if (!load.font) {
    set_result(grInvalidFont);
    return grInvalidFont;
  }
  State& s = gs();
  const std::string name = upper(load.font->name());
  for (std::size_t i = 1; i < s.fonts.size(); ++i) {
    // A font whose name is known already goes into that slot, so registering one named TRIP
    // returns 1 and programs keep using the usual number. The search starts at 1 because slot 0 is
    // the bitmap font.
    if (upper(s.fonts[i].name) == name) {
      s.fonts[i].registered = std::move(load.font);
      return static_cast<Integer>(i);
    }
  }
  // An unknown name gets a new slot at the end. The file name is cut to DOS's eight characters,
  // while the slot keeps the full name for later comparisons.
  s.fonts.push_back({name.substr(0, 8) + ".CHR", name, std::move(load.font), std::nullopt});
  return static_cast<Integer>(s.fonts.size() - 1);
}

Integer InstallUserFont(const String& name) {
  State& s = gs();
  // The name is cut to eight characters and put in capitals before the search, so "trip" finds
  // TRIP.CHR and returns 1. Nothing is read here: a missing file shows up only when SetTextStyle()
  // selects the font.
  const std::string stem = upper(std::string(name.view()).substr(0, 8));
  const std::string file = stem + ".CHR";
  for (std::size_t i = 1; i < s.fonts.size(); ++i)
    if (s.fonts[i].file == file) return static_cast<Integer>(i);
  s.fonts.push_back({file, stem, std::nullopt, std::nullopt});
  return static_cast<Integer>(s.fonts.size() - 1);
}

// Coordinates start at 0, so a width of 640 gives 639.
Integer GetMaxX() { return static_cast<Integer>(started().surface().width - 1); }
Integer GetMaxY() { return static_cast<Integer>(started().surface().height - 1); }
Word GetMaxColor() {
  started();
  return k_max_colour;
}

// ---------------------------------------------------------------------------
// Colours, palette and pages

void SetColor(Word colour) { started().set_colour(colour); }
Word GetColor() { return static_cast<Word>(gs().painter.colour()); }

// Colour 0 shows the colour `colour` has in the standard palette.
void SetBkColor(Word colour) {
  started();
  // The colour is kept as given for GetBkColor(), while only its low four bits choose the palette
  // entry: 17 shows colour 1 but reads back as 17. No pixel changes, since pixels of index 0
  // simply appear in the new colour.
  gs().background = colour;
  machine().video.palette[0] = machine::Video::default_palette[colour & 0x0F];
  machine().video.touch();
}

Word GetBkColor() {
  started();
  return static_cast<Word>(gs().background);
}

void SetRGBPalette(Integer colour, Integer red, Integer green, Integer blue) {
  started();
  if (machine().adapter() != machine::Adapter::Vga) return set_result(grError);
  // Each component keeps its low six bits, so values wrap rather than saturate: 63 is the
  // brightest, 64 becomes 0 and 255 becomes 63.
  machine().video.dac[colour & 0xFF] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                                        static_cast<std::uint8_t>(blue & 63)};
  machine().video.touch();
}

void SetActivePage(Word page) {
  Painter& p = started();
  machine::Video& v = machine().video;
  if (page >= v.page_count()) return set_result(grError);
  // Only the pixels' address changes. Using set_surface() instead of reset() keeps the colours,
  // styles, viewport and position across the page switch.
  p.set_surface(Surface{v.page(page), p.surface().width, p.surface().height});
}

void SetVisualPage(Word page) {
  started();
  machine::Video& v = machine().video;
  if (page >= v.page_count()) return set_result(grError);
  v.set_visual_page(page);
  v.touch();
}

// ---------------------------------------------------------------------------
// Styles

void SetLineStyle(Word style, Word pattern, Word thickness) {
  Painter& p = started();
  // The range check has to come before the cast below, which relies on the numbers following the
  // order of LineStyle: 3 becomes Dashed. A refused call changes nothing.
  if (style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) return set_result(grError);
  p.set_line_style(static_cast<LineStyle>(style), pattern,
                   thickness == ThickWidth ? LineThickness::Thick : LineThickness::Thin);
}

void SetFillStyle(Word pattern, Word colour) {
  Painter& p = started();
  if (pattern > UserFill) return set_result(grError);
  // With UserFill the painter keeps the pattern it already has and changes only the style and
  // colour.
  p.set_fill_style(static_cast<FillStyle>(pattern), colour);
}

// Only the lowest bit counts, so 1 and 3 select Xor while 0 and 2 select Copy.
void SetWriteMode(Integer mode) { started().set_write_mode((mode & 1) ? WriteMode::Xor : WriteMode::Copy); }

// ---------------------------------------------------------------------------
// Drawing

void ClearDevice() { draw([&](Painter& p) { p.clear_surface(); }); }

void ClearViewPort() { draw([&](Painter& p) { p.clear_viewport(); }); }

void SetViewPort(Integer x1, Integer y1, Integer x2, Integer y2, Boolean clip) {
  // A refused rectangle still has an effect: the viewport becomes the whole surface with clipping
  // on. On a 640-pixel-wide screen x2 = 640 is refused, as 639 is the last column.
  if (started().set_viewport(x1, y1, x2, y2, clip ? Clipping::On : Clipping::Off) == ViewportResult::Refused)
    set_result(grError);
}

void MoveTo(Integer x, Integer y) { started().move_to(x, y); }
// The painter wraps the position as a 16-bit value, so moving by 1 from 32,767 gives -32,768. No
// pixel changes, which is why the moves use started() and not draw().
void MoveRel(Integer dx, Integer dy) { started().move_rel(dx, dy); }
Integer GetX() { return static_cast<Integer>(started().position().x); }
Integer GetY() { return static_cast<Integer>(started().position().y); }

void PutPixel(Integer x, Integer y, Word colour) { draw([&](Painter& p) { p.put_pixel(x, y, colour); }); }

Word GetPixel(Integer x, Integer y) { return static_cast<Word>(started().get_pixel(x, y)); }

void Line(Integer x1, Integer y1, Integer x2, Integer y2) { draw([&](Painter& p) { p.line(x1, y1, x2, y2); }); }

void LineTo(Integer x, Integer y) { draw([&](Painter& p) { p.line_to(x, y); }); }

void LineRel(Integer dx, Integer dy) { draw([&](Painter& p) { p.line_rel(dx, dy); }); }

void Rectangle(Integer x1, Integer y1, Integer x2, Integer y2) {
  draw([&](Painter& p) { p.rectangle(x1, y1, x2, y2); });
}

void Circle(Integer x, Integer y, Word radius) { draw([&](Painter& p) { p.circle(x, y, radius); }); }

void Arc(Integer x, Integer y, Word start, Word end, Word radius) {
  draw([&](Painter& p) { p.arc(x, y, start, end, radius); });
}

void Ellipse(Integer x, Integer y, Word start, Word end, Word x_radius, Word y_radius) {
  draw([&](Painter& p) { p.ellipse(x, y, start, end, x_radius, y_radius); });
}

void FillEllipse(Integer x, Integer y, Word x_radius, Word y_radius) {
  draw([&](Painter& p) { p.fill_ellipse(x, y, x_radius, y_radius); });
}

void PieSlice(Integer x, Integer y, Word start, Word end, Word radius) {
  draw([&](Painter& p) { p.pie_slice(x, y, start, end, radius); });
}

void Sector(Integer x, Integer y, Word start, Word end, Word x_radius, Word y_radius) {
  draw([&](Painter& p) { p.sector(x, y, start, end, x_radius, y_radius); });
}

void Bar(Integer x1, Integer y1, Integer x2, Integer y2) { draw([&](Painter& p) { p.bar(x1, y1, x2, y2); }); }

void Bar3D(Integer x1, Integer y1, Integer x2, Integer y2, Word depth, Boolean top) {
  draw([&](Painter& p) { p.bar3d(x1, y1, x2, y2, depth, top ? Bar3dTop::With : Bar3dTop::Without); });
}

void FloodFill(Integer x, Integer y, Word border) { draw([&](Painter& p) { p.flood_fill(x, y, border); }); }

// ---------------------------------------------------------------------------
// Screen images

Word ImageSize(Integer x1, Integer y1, Integer x2, Integer y2) {
  started();
  // The painter returns 0 for an image above 65,535 bytes, so the cast to Word cannot cut a size
  // short.
  return static_cast<Word>(Painter::image_size(x1, y1, x2, y2));
}

void GetImage(Integer x1, Integer y1, Integer x2, Integer y2, Pointer bitmap) {
  started().get_image(x1, y1, x2, y2, block_at(bitmap));
}

void PutImage(Integer x, Integer y, Pointer bitmap, Word op) {
  draw([&](Painter& p) { p.put_image(x, y, block_at(bitmap), image_op(op)); });
}

// ---------------------------------------------------------------------------
// Text

void SetTextStyle(Word font, Word direction, Word size) {
  Painter& p = started();
  State& s = gs();
  // The direction is set before the font is looked at, so it takes effect even when the font turns
  // out to be missing or invalid.
  p.set_text_direction(direction == VertDir ? TextDirection::Vertical : TextDirection::Horizontal);
  // Size 0 counts as 1. The fallbacks below use size 1 whatever was asked for.
  const int n = std::max<int>(size, 1);
  if (font == fonts::DefaultFont) return use_bitmap_font(n);
  if (font >= s.fonts.size()) {
    set_result(grInvalidFontNum);
    return use_bitmap_font(1);
  }
  const StrokeFont* f = font_of(s.fonts[font]);
  // The result was already set by font_of(), with the file's name, so only the fallback to the
  // bitmap font is left to do.
  if (!f) return use_bitmap_font(1);
  s.bitmap_face.reset();
  s.stroke_face.emplace(*f, n);
}

void SetTextJustify(Word horizontal, Word vertical) {
  Painter& p = started();
  // Both values are checked before either is stored, so one bad value leaves the old justification
  // whole. The casts follow the enum order: horizontal 0 is Left, but vertical 0 is Bottom.
  if (horizontal > RightText || vertical > TopText) return set_result(grError);
  p.set_text_justify(static_cast<HorizontalJustify>(horizontal), static_cast<VerticalJustify>(vertical));
}

void OutText(const String& text) { draw([&](Painter& p) { p.out_text(text.view(), *gs().face()); }); }

void OutTextXY(Integer x, Integer y, const String& text) {
  draw([&](Painter& p) { p.out_text_xy(x, y, text.view(), *gs().face()); });
}

Word TextWidth(const String& text) {
  started();
  return static_cast<Word>(gs().face()->width(text.view()));
}

// The text does not matter, because the height belongs to the current face and its size.
Word TextHeight(const String&) {
  started();
  return static_cast<Word>(gs().face()->height());
}

}  // namespace pc::graph
