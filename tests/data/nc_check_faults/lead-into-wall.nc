(A 40 x 20 pocket whose approach runs through the wall at X0)
G90
G00 Z10.0
 X-5.0 Y10.0
G01 Z-5.0F200
G01 X2.5F50
 Y2.5
 X37.5
 Y17.5
 X2.5
 Y10.0
G00 Z10.0
M30
