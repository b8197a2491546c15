const c = 2147483647 * 2;
var i: integer; n: longint;
begin
  for i := 32767 to 32767 do writeln(i);
  for i := -32767 downto -32768 do writeln(i);
  n := 40000;
  for i := 1 to n do i := 1;
  writeln(i)
end.
