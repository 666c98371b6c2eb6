// The page's reduction of a large argument of sin, cos and tan by pi/2:
// the C library's is sized for a quadruple-precision long double, whose
// table of 2/pi (690 words, 2.5 KB of the page gzipped) reaches far past
// what a double needs. This is that reduction for doubles alone, step for
// step as the library does it where a long double is a double: the same
// arithmetic, the same table as far as a double reads it, so the same bits.
// The page's sin, cos and tan call it only for arguments of 2^20 pi/2 and
// more (__rem_pio2); nothing else calls it (no float or long double
// function of the library is linked in).
//
// From FreeBSD's k_rem_pio2.c, by way of musl:
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
#include <cmath>
#include <cstdint>

namespace {

// 2/pi in 24-bit words, word i holding bits 24i to 24i + 23 after the
// point: (e0 - 3) / 24 + 5 words are read for an exponent e0 of a double
// (at most 1000), and a few more when the first ones cancel.
constexpr std::int32_t two_over_pi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163,
    0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129,
    0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C,
    0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF,
    0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292,
    0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3,
    0x91615E, 0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880, 0x4D7327, 0x310606, 0x1556CA,
    0x73A8C9, 0x60E27B, 0xC08C6B,
};

// pi/2 cut into pieces of 24 bits.
constexpr double pi_over_2[] = {
    1.57079625129699707031e+00, 7.54978941586159635335e-08, 5.39030252995776476554e-15,
    3.28200341580791294123e-22, 1.27065575308067607349e-29, 1.22933308981111328932e-36,
    2.73370053816464559624e-44, 2.16741683877804819444e-51,
};

}  // namespace

// x: the argument in nx pieces of 24 bits, x[0] scaled by 2^e0; y: the
// remainder as y[0] + y[1]; the result, the quotient's last three bits.
// prec is 1 (a double's 53 bits), as __rem_pio2 asks for; the float and
// long double reductions would ask for others, and stop the program.
extern "C" int __rem_pio2_large(double* x, double* y, int e0, int nx, int prec) {
  if (prec != 1) __builtin_trap();
  std::int32_t jz, jx, jv, jp, jk, carry, n, iq[20], i, j, k, m, q0, ih;
  double z, fw, f[20], fq[20] = {}, q[20];

  jk = 4;
  jp = jk;

  // jx, jv and q0, q0 < 3
  jx = nx - 1;
  jv = (e0 - 3) / 24;
  if (jv < 0) jv = 0;
  q0 = e0 - 24 * (jv + 1);

  // f[0] to f[jx + jk], f[jx + jk] = two_over_pi[jv + jk]
  j = jv - jx;
  m = jx + jk;
  for (i = 0; i <= m; i++, j++) f[i] = j < 0 ? 0.0 : static_cast<double>(two_over_pi[j]);

  // q[0] to q[jk]
  for (i = 0; i <= jk; i++) {
    for (j = 0, fw = 0.0; j <= jx; j++) fw += x[j] * f[jx + i - j];
    q[i] = fw;
  }

  jz = jk;
recompute:
  // q[] into iq[], reversed
  for (i = 0, j = jz, z = q[jz]; j > 0; i++, j--) {
    fw = static_cast<double>(static_cast<std::int32_t>(0x1p-24 * z));
    iq[i] = static_cast<std::int32_t>(z - 0x1p24 * fw);
    z = q[j - 1] + fw;
  }

  // n
  z = std::scalbn(z, q0);
  z -= 8.0 * std::floor(z * 0.125);  // the integer part modulo 8
  n = static_cast<std::int32_t>(z);
  z -= static_cast<double>(n);
  ih = 0;
  if (q0 > 0) {  // iq[jz - 1] holds some of n
    i = iq[jz - 1] >> (24 - q0);
    n += i;
    iq[jz - 1] -= i << (24 - q0);
    ih = iq[jz - 1] >> (23 - q0);
  } else if (q0 == 0) {
    ih = iq[jz - 1] >> 23;
  } else if (z >= 0.5) {
    ih = 2;
  }

  if (ih > 0) {  // q > 0.5: 1 - q
    n += 1;
    carry = 0;
    for (i = 0; i < jz; i++) {
      j = iq[i];
      if (carry == 0) {
        if (j != 0) {
          carry = 1;
          iq[i] = 0x1000000 - j;
        }
      } else {
        iq[i] = 0xffffff - j;
      }
    }
    if (q0 > 0) {  // rare: 1 in 12
      switch (q0) {
        case 1: iq[jz - 1] &= 0x7fffff; break;
        case 2: iq[jz - 1] &= 0x3fffff; break;
      }
    }
    if (ih == 2) {
      z = 1.0 - z;
      if (carry != 0) z -= std::scalbn(1.0, q0);
    }
  }

  // more terms where the first ones cancel
  if (z == 0.0) {
    j = 0;
    for (i = jz - 1; i >= jk; i--) j |= iq[i];
    if (j == 0) {
      for (k = 1; iq[jk - k] == 0; k++) {
      }  // k terms more
      for (i = jz + 1; i <= jz + k; i++) {
        f[jx + i] = static_cast<double>(two_over_pi[jv + i]);
        for (j = 0, fw = 0.0; j <= jx; j++) fw += x[j] * f[jx + i - j];
        q[i] = fw;
      }
      jz += k;
      goto recompute;
    }
  }

  // zero terms off
  if (z == 0.0) {
    jz -= 1;
    q0 -= 24;
    while (iq[jz] == 0) {
      jz--;
      q0 -= 24;
    }
  } else {  // z in 24-bit pieces if need be
    z = std::scalbn(z, -q0);
    if (z >= 0x1p24) {
      fw = static_cast<double>(static_cast<std::int32_t>(0x1p-24 * z));
      iq[jz] = static_cast<std::int32_t>(z - 0x1p24 * fw);
      jz += 1;
      q0 += 24;
      iq[jz] = static_cast<std::int32_t>(fw);
    } else {
      iq[jz] = static_cast<std::int32_t>(z);
    }
  }

  // the integer pieces as doubles
  fw = std::scalbn(1.0, q0);
  for (i = jz; i >= 0; i--) {
    q[i] = fw * static_cast<double>(iq[i]);
    fw *= 0x1p-24;
  }

  // pi_over_2[0 .. jp] * q[jz .. 0]
  for (i = jz; i >= 0; i--) {
    for (fw = 0.0, k = 0; k <= jp && k <= jz - i; k++) fw += pi_over_2[k] * q[i + k];
    fq[jz - i] = fw;
  }

  // fq[] into y[0] and y[1]
  fw = 0.0;
  for (i = jz; i >= 0; i--) fw += fq[i];
  y[0] = ih == 0 ? fw : -fw;
  fw = fq[0] - fw;
  for (i = 1; i <= jz; i++) fw += fq[i];
  y[1] = ih == 0 ? fw : -fw;
  return n & 7;
}
