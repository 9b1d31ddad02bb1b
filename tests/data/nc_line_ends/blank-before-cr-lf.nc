(NOTE)
(////) 
M30
