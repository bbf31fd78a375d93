// The hex view's paging: a file shown a page at a time while the view
// scrolls and another program grows or cuts the file. After every read the
// page holds exactly the file's bytes at the top row, rows past the end are
// empty, and the top row stays within the rows of the file as it is now.
#include <unistd.h>

#include "fuzz/FuzzSupport.h"
#include "viewer/hexview/HexPager.h"

using namespace orvel;

namespace {

void CheckPage(const THexPager& pager, const std::string& file) {
  ORVEL_FUZZ_CHECK(pager.GetFileSize() == file.size());
  ORVEL_FUZZ_CHECK(pager.GetRowCount() == HexRowCount(file.size()));
  ORVEL_FUZZ_CHECK(pager.GetTopIndex() >= 0 && pager.GetTopIndex() <= pager.GetMaxTopIndex());
  for (int32_t i = 0; i < pager.GetPageRows(); ++i) {
    const uint64_t at = uint64_t(pager.GetTopIndex() + i) * kHexRowBytes;
    const int32_t n = pager.RowLength(i);
    ORVEL_FUZZ_CHECK(n == (at >= file.size() ? 0 : int32_t(std::min<uint64_t>(kHexRowBytes, file.size() - at))));
    const std::string_view row(reinterpret_cast<const char*>(pager.RowBytes(i)), kHexRowBytes);
    if (n > 0) ORVEL_FUZZ_CHECK(row.substr(0, size_t(n)) == std::string_view(file).substr(size_t(at), size_t(n)));
    ORVEL_FUZZ_CHECK(row.substr(size_t(n)).find_first_not_of('\0') == std::string_view::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TBytes in(data, size);
  const int32_t pageRows = 1 + in.Byte() % 40;
  const std::string_view steps = in.Part();
  std::string file(in.Rest());
  const std::string path = fuzz::WriteScratchFile("paged.bin", file);

  THexPager pager;
  ORVEL_FUZZ_CHECK(pager.Open(path));
  pager.SetPageRows(pageRows);
  pager.SetPageBufferSize(pageRows);
  pager.ReloadPage();
  CheckPage(pager, file);
  for (size_t i = 0; i + 1 < steps.size() && i < 256; i += 2) {
    const uint8_t kind = uint8_t(steps[i]), arg = uint8_t(steps[i + 1]);
    switch (kind % 4) {
      case 0:  // a jump anywhere, the ends included
        pager.ScrollTo(arg == 255 ? INT64_MAX : arg == 254 ? INT64_MIN : int64_t(arg) * 3);
        break;
      case 1:  // a few rows up or down
        pager.ScrollTo(pager.GetTopIndex() + int64_t(arg % 16) - 8);
        break;
      case 2:  // the file cut or grown by another program, then read again
        if (arg & 1) file.resize(std::min<size_t>(file.size(), size_t(arg) * 7));
        else file.append(size_t(arg) * 5, char(arg));
        fuzz::WriteScratchFile("paged.bin", file);
        pager.ReloadPage();
        pager.TakeResized();
        break;
      case 3:  // the file removed, or written anew
        if (arg & 1) {
          ::unlink(path.c_str());
          file.clear();
        } else {
          fuzz::WriteScratchFile("paged.bin", file);
        }
        pager.ReloadPage();
        break;
    }
    CheckPage(pager, file);
  }
  return 0;
}
