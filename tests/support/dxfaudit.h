// The audit of a DXF file by python3-ezdxf, where it is installed: its errors, the file's DXF
// version and its number of LINE entities in model space, as a report of lines.
#pragma once
#include <cstdlib>
#include <string>

#include "tests/support/bytes.h"

namespace vek::testsupport {

struct DxfAudit {
  bool available = false;  // python3-ezdxf is installed
  bool clean = false;      // the audit found no error
  std::string report;      // "error <code> <message>" lines, "dxfversion ...", "lines <n>"
};

// Audits `file`; the script and its report go to workDir.
inline DxfAudit AuditDxf(const std::string& file, const std::string& workDir) {
  DxfAudit a;
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) return a;
  a.available = true;
  const std::string script = workDir + "/audit.py", out = workDir + "/audit.txt";
  WriteBytes(script,
             "import sys, ezdxf\n"
             "doc = ezdxf.readfile(sys.argv[1])\n"
             "auditor = doc.audit()\n"
             "for e in auditor.errors: print('error', e.code, e.message)\n"
             "print('dxfversion', doc.dxfversion)\n"
             "print('lines', len(doc.modelspace().query('LINE')))\n"
             "sys.exit(1 if auditor.has_errors else 0)\n");
  const int rc =
      std::system(("timeout -k 10 300 /usr/bin/python3 " + script + " " + file + " >" + out +
                   " 2>&1")
                      .c_str());
  a.clean = rc == 0;
  a.report = ReadBytes(out);
  return a;
}

}  // namespace vek::testsupport
