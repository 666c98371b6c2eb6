// The feed lines hams use, as a small table of typical figures (makers'
// data sheets as public compilations give them, not a measurement of the
// user's own cable), and a cable given by its own figures. Pure maths.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Matched loss of a cable at one frequency.
struct LossFigure {
  double db_per_100m;
  double freq_mhz;
};

struct Cable {
  std::string name;  // "RG-213", or the figures as the user gave them
  double z0_ohm = 50;
  double velocity_factor = 0.66;
  // The matched loss as a sqrt(f) + b f in dB per metre, f in MHz: the
  // conductor's loss and the dielectric's, fitted to two figures (one
  // figure: the conductor's alone).
  double a_db_per_m = 0;
  double b_db_per_m = 0;

  // The matched loss in dB per metre at `freq_hz`, never below 0 (a fit of
  // rounded figures may bend down far above its two frequencies).
  double loss_db_per_m(double freq_hz) const;
  // The same in nepers per metre, the line's attenuation constant.
  double alpha_np_per_m(double freq_hz) const;
};

// A cable through one or two figures of its matched loss.
Cable cable_through(std::string name, double z0_ohm, double velocity_factor, LossFigure first,
                    std::optional<LossFigure> second = std::nullopt);

// The cables of the table, in its order.
std::span<const Cable> cable_table();

// A cable of the table by its name, letters in either case and the hyphens
// and blanks left out or not ("RG-213", "rg213", "belden 9913"); or one
// given as `Z0,VF,DB_PER_100M@MHZ`, optionally with a second figure
// `,DB_PER_100M@MHZ` ("50,0.66,4.5@30,10.5@150"). None for anything else.
std::optional<Cable> cable_named(std::string_view name_or_figures);

}  // namespace host
