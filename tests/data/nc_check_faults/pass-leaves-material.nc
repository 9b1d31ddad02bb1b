(A 40 x 20 pocket whose last side runs 0.002 farther from the wall than the tool radius)
G90
G00 Z10.0
 X20.0 Y10.0
G01 Z-5.0F200
G01 X2.5F50
 Y2.5
 X37.5
 Y17.5
 X2.502
 Y10.0
 X20.0
G00 Z10.0
M30
