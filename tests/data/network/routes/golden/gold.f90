program gold
  implicit none
  real :: s(36), d(36), v(12), msum(12), tot, totsum
  integer :: p, y, m, kind, ny
  character(len=3) :: suf(3) = ['ANS','DEM','SHO']
  do p = 1, 36
    s(p) = real(p)*0.37 - 2.0
    d(p) = real(p)*1.1
  end do
  s(14) = 123456.0
  do kind = 1, 3
    open(10, file='ABCRQ5.'//suf(kind), status='replace')
    msum = 0.0
    totsum = 0.0
    ny = 0
    do y = 0, 2
      tot = 0.0
      do m = 1, 12
        p = y*12 + m
        if (kind == 1) v(m) = s(p)
        if (kind == 2) v(m) = d(p)
        if (kind == 3) v(m) = d(p) - s(p)
        tot = tot + v(m)
        msum(m) = msum(m) + v(m)
      end do
      totsum = totsum + tot
      ny = ny + 1
      write(10, '(4X,I4,12F8.2,2F10.2)') 1920 + y, v, tot, tot/12.0
    end do
    write(10, '(A)') '  '
    write(10, '(1X,''AVERAGE'',12F8.2,2F10.2)') msum/real(ny), totsum/real(ny), totsum/real(12*ny)
    close(10)
  end do
  ! The summary line of route 5 for the September of the second year.
  open(11, file='SUMMARY.TXT', status='replace')
  write(11, '(1X,''RT'',I4,1X,''Q'',12F7.2)') 5, s(13:24)
  close(11)
end program
