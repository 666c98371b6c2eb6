/*
 * Turns a list of small circuits into one ngspice netlist, runs it in batch mode and reads the
 * input impedances back out of the printed text. The placeholder in each port's lines becomes p1,
 * p2 and so on, which keeps the circuits apart and later ties each printed value to its port. A
 * port without a printed value stays NaN, which is reported as a test failure along with the
 * output and the netlist.
 */
#include "spice_reference.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>

namespace sections_testing {
namespace {

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Internal nodes of a port's lines: "{p}a" style names after substitution.
std::set<std::string> internal_nodes(const std::string& lines, const std::string& port) {
  std::set<std::string> nodes;
  // Letters must follow the port name directly, so for port p1 this finds p1a and p1az but neither
  // p1 itself nor p11a.
  const std::regex node("\\b" + port + "[a-z]+\\b");
  for (auto it = std::sregex_iterator(lines.begin(), lines.end(), node);
       it != std::sregex_iterator(); ++it) {
    // Element names start with their kind letter, so only nodes match.
    nodes.insert(it->str());
  }
  return nodes;
}

// The exit status is dropped and a pipe that does not open gives an empty string; simulate notices
// either failure by the values it lacks.
std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, got);
  pclose(pipe);
  return out;
}

}  // namespace

bool ngspice_available() { return std::system("command -v ngspice >/dev/null 2>&1") == 0; }

std::string spice_number(double value) {
  char text[40];
  // 17 significant digits bring back the same double when the text is read.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string load_elements(const std::string& node, double r, double x, double freq_hz) {
  const double w = 2 * std::numbers::pi * freq_hz;
  // A purely resistive load must leave here, because the capacitor branch below would divide by x.
  if (x == 0) return "RL" + node + " " + node + " 0 " + spice_number(r) + "\n";
  std::string lines;
  std::string reactive = node;
  // With r = 0 the reactance sits directly on the node; otherwise a middle node is made by adding
  // "z", a letter, so that internal_nodes finds it too.
  if (r != 0) {
    reactive = node + "z";
    lines += "RL" + node + " " + node + " " + reactive + " " + spice_number(r) + "\n";
  }
  // At 14 MHz, w is 8.796e7, so x = 50 becomes 0.568 uH and x = -50 becomes 227 pF.
  if (x > 0)
    lines += "LL" + node + " " + reactive + " 0 " + spice_number(x / w) + "\n";
  else
    lines += "CL" + node + " " + reactive + " 0 " + spice_number(-1 / (w * x)) + "\n";
  return lines;
}

std::vector<Impedance> simulate(const std::vector<SpicePort>& ports) {
  std::ostringstream net;
  net << "section reference\n";
  for (std::size_t k = 0; k < ports.size(); ++k) {
    const std::string port = "p" + std::to_string(k + 1);
    const std::string lines = replace_all(ports[k].elements, "{p}", port);
    // The source runs from ground to the port, so its current flows into the port and the voltage
    // has the sign of the impedance.
    net << "I" << port << " 0 " << port << " DC 0 AC 1\n" << lines;
    for (const std::string& node : internal_nodes(lines, port))
      net << "RD" << node << " " << node << " 0 1e15\n";
    net << "RD" << port << " " << port << " 0 1e15\n";
  }
  net << ".control\nset numdgt=10\n";
  for (std::size_t k = 0; k < ports.size(); ++k) {
    const std::string f = spice_number(ports[k].freq_hz);
    const std::string v = "v(p" + std::to_string(k + 1) + ")";
    // Each analysis solves the whole netlist at one frequency, but only the voltage of the port
    // that belongs to that frequency is printed.
    net << "ac lin 1 " << f << " " << f << "\n";
    net << "print real(" << v << ") imag(" << v << ")\n";
  }
  net << ".endc\n.end\n";

  const auto dir = std::filesystem::temp_directory_path();
  // The process id keeps test programs that run at the same time from overwriting each other's
  // netlist.
  const std::string path =
      (dir / ("smithcalc-sections-" + std::to_string(getpid()) + ".cir")).string();
  {
    // The enclosing block closes the file, so that its text is written out before ngspice opens
    // it.
    std::ofstream file(path);
    file << net.str();
  }
  const std::string out = run_command("ngspice -b '" + path + "' 2>&1");
  std::filesystem::remove(path);

  std::vector<Impedance> z(ports.size(), Impedance(NAN, NAN));
  const std::regex value(R"((real|imag)\(v\(p(\d+)\)\)\s*=\s*(\S+))");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), value); it != std::sregex_iterator();
       ++it) {
    // Port names count from 1; a number outside the list, including 0, which wraps to a huge
    // index, is skipped by the next line.
    const std::size_t k = std::stoul((*it)[2].str()) - 1;
    if (k >= z.size()) continue;
    const double v = std::strtod((*it)[3].str().c_str(), nullptr);
    if ((*it)[1].str() == "real")
      z[k].real(v);
    else
      z[k].imag(v);
  }
  for (std::size_t k = 0; k < z.size(); ++k) {
    EXPECT_TRUE(std::isfinite(z[k].real()) && std::isfinite(z[k].imag()))
        << "ngspice gave no impedance for port " << k + 1 << "; its output:\n"
        << out << "\nnetlist:\n"
        << net.str();
  }
  return z;
}

}  // namespace sections_testing
